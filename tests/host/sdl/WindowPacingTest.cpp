// The window host's loop on SDL's unseen video driver (asked for with KG_UNSEEN_WINDOW): frames
// paced to the frame rate, nothing drawn while hidden as the game runs on, about ten pictures a
// second while unfocused; and without a display the game refuses to start rather than run
// where nobody sees it. The outer tests start this binary again for the inner one, so SDL's
// video is never set up inside the test process itself.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../e2e/RunSupport.h"
#include "host/CommandLine.h"
#include "host/sdl/AssetPaths.h"
#include "host/sdl/SdlHost.h"
#include "platform/scene/Engine.h"

namespace {

using e2e::RunCommand;

std::string Self() {
  return std::filesystem::read_symlink("/proc/self/exe").string();
}

void PushWindowEvent(SDL_Window* w, SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  e.window.windowID = SDL_GetWindowID(w);
  SDL_PushEvent(&e);
}

// What one stretch of the run saw: its frames, how many were drawn, and the game time and wall
// time it covered.
struct Stretch {
  int frames = 0, drawn = 0;
  double gameSeconds = 0, wallSeconds = 0;
};

TEST(WindowPacingUnseen, PacesHidesAndDimsTheDrawing) {
  if (!std::getenv("KG_PACING_CHILD")) GTEST_SKIP() << "started by WindowPacing.*";
  kg::host::SetAssetRoot(std::string(KG_SOURCE_DIR) + "/assets");
  e2e::TempDir dir;
  kg::host::Options o;
  o.dataDir = dir.path.string();
  o.stats = true;

  // Stretches of 60 frames each: shown, hidden, unfocused, shown again.
  constexpr int kFrames = 60;
  Stretch stretches[4];
  double gameStart = 0;
  auto wallStart = std::chrono::steady_clock::now();
  kg::host::WindowHooks hooks;
  // The wall clock read where the loop reads its own, at the frame's start: read after the
  // frame, it would count one frame's drawing and not another's.
  auto frameStart = wallStart;
  hooks.beforeEvents = [&](SDL_Window* w, kg::Engine&, long frame) {
    frameStart = std::chrono::steady_clock::now();
    // The first frames load the game; the stretches start after them.
    if (frame == 30) PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED);
    if (frame == 30 + kFrames) SDL_HideWindow(w);
    if (frame == 30 + 2 * kFrames) {
      SDL_ShowWindow(w);
      PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST);
    }
    if (frame == 30 + 3 * kFrames) PushWindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED);
    if (frame == 30 + 4 * kFrames) PushWindowEvent(w, SDL_WINDOWEVENT_CLOSE);
  };
  hooks.afterFrame = [&](kg::Engine& e, long frame, bool drawn) {
    const long at = frame - 30;
    const double game = e.time().unscaledTime;
    const auto wall = frameStart;
    // Each stretch is timed from its second frame: the window calls that open it (showing,
    // hiding) can take a while on a loaded machine.
    if (at >= 0 && at % kFrames == 1) {
      gameStart = game;
      wallStart = wall;
    }
    if (at < 0 || at >= 4 * kFrames) return;
    Stretch& s = stretches[at / kFrames];
    ++s.frames;
    s.drawn += drawn;
    s.gameSeconds = game - gameStart;
    s.wallSeconds = std::chrono::duration<double>(wall - wallStart).count();
  };
  ASSERT_EQ(kg::host::RunWindow(o, &hooks), 0);

  const char* names[4] = {"shown", "hidden", "unfocused", "shown again"};
  for (int i = 0; i < 4; ++i) {
    const Stretch& s = stretches[i];
    SCOPED_TRACE(names[i]);
    ASSERT_EQ(s.frames, kFrames);
    // The sleep holds the loop to 60 frames a second (no vsync here): 58 frame periods after
    // the second frame of the stretch.
    EXPECT_GT(s.wallSeconds, 0.9) << "frames came faster than the frame rate";
    // The game's clock runs on whatever is drawn: the gym keeps earning. It never runs ahead of
    // the wall; it may fall behind it only where a loaded machine stalled a frame past the
    // longest step the loop takes.
    EXPECT_GT(s.gameSeconds, 0.9) << "the game's clock stopped";
    EXPECT_LT(s.gameSeconds, s.wallSeconds + 0.05) << "the game's clock ran ahead of the wall";
  }
  EXPECT_EQ(stretches[0].drawn, kFrames);
  EXPECT_EQ(stretches[1].drawn, 0) << "a hidden window draws nothing";
  EXPECT_GE(stretches[2].drawn, 9) << "unfocused, about ten pictures a second";
  EXPECT_LE(stretches[2].drawn, 11) << "unfocused, about ten pictures a second";
  EXPECT_EQ(stretches[3].drawn, kFrames);
}

TEST(WindowPacing, PacesHidesAndDimsTheDrawingOnTheUnseenDriver) {
  if (std::getenv("KG_PACING_CHILD")) GTEST_SKIP() << "this is the inner run";
  const auto r = RunCommand(
      "env KG_PACING_CHILD=1 KG_UNSEEN_WINDOW=1 SDL_VIDEODRIVER=offscreen "
      "SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy KG_FRAME_RATE=60 "
      "ASAN_OPTIONS=detect_leaks=0 " +
      Self() + " --gtest_filter=WindowPacingUnseen.*");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output;
  // --stats names the renderer and the pacing.
  EXPECT_NE(r.output.find("renderer software on the window's"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("paced to 60 fps"), std::string::npos) << r.output;
}

TEST(WindowPacing, RefusesADisplayNobodySeesAndSaysHowToPlayHeadless) {
  if (std::getenv("KG_PACING_CHILD")) GTEST_SKIP() << "this is the inner run";
  e2e::TempDir dir;
  struct Case {
    const char* what;
    const char* environment;
  };
  // A display that is not there, no display at all, and SDL's unseen drivers asked for by
  // name: each is a refusal (status 1), within 5 s, never a window running unseen.
  for (const Case c : {
           Case{"a stale DISPLAY", "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:5917"},
           Case{"no display", "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u DISPLAY"},
           Case{"the offscreen driver", "SDL_VIDEODRIVER=offscreen"},
           Case{"the dummy driver", "SDL_VIDEODRIVER=dummy"},
       }) {
    SCOPED_TRACE(c.what);
    const auto r =
        RunCommand(std::string("timeout 5 env -u KG_UNSEEN_WINDOW ") + c.environment +
                   " SDL_AUDIODRIVER=dummy " + KG_BINARY + " --data-dir " + dir.path.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("knockout-gym: no display to open a window on"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  }
}

TEST(WindowPacing, PassesOverGlDriversThatRasteriseOnTheCpu) {
  struct Case {
    const char* renderer;
    bool software;
  };
  for (const Case c :
       {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
        Case{"Software Rasterizer", true}, Case{"Mesa DRI swrast", true},
        Case{"Google SwiftShader", true}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
        Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}}) {
    EXPECT_EQ(kg::host::IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
  }
}

}  // namespace
