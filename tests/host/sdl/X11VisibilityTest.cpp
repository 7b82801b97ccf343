// The window under a virtual X display with a second window put over it: fully covered, nothing
// is drawn while the game runs on; partly covered or uncovered, it draws again. The outer test
// starts this binary again under xvfb-run for the inner one, so SDL's video is never set up
// inside the test process itself.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>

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

// The virtual display's size; the game's window fills its height.
constexpr int kScreenW = 800, kScreenH = 1300;

struct Stretch {
  const char* what;
  int frames = 0, drawn = 0;
  double gameSeconds = 0;
};

TEST(X11VisibilityUnderDisplay, ACoveredWindowDrawsNothingAndDrawsAgainWhenUncovered) {
  if (!std::getenv("KG_COVER_CHILD")) GTEST_SKIP() << "started by X11Visibility.*";
  kg::host::SetAssetRoot(std::string(KG_SOURCE_DIR) + "/assets");
  e2e::TempDir dir;
  kg::host::Options o;
  o.dataDir = dir.path.string();

  // Stretches of 60 frames after the game has loaded: uncovered, fully covered, partly covered,
  // uncovered again. Each stretch's first frames are left out of its count: the server's word
  // reaches the loop a frame or two after the other window is mapped or gone.
  constexpr long kStart = 60, kFrames = 60, kSettle = 10;
  Stretch stretches[] = {{"uncovered"}, {"fully covered"}, {"partly covered"}, {"uncovered again"}};
  SDL_Window* cover = nullptr;
  auto putCover = [&cover](int w, int h) {
    if (cover) SDL_DestroyWindow(cover);
    cover = w > 0 ? SDL_CreateWindow("cover", 0, 0, w, h, SDL_WINDOW_BORDERLESS) : nullptr;
    if (cover) SDL_RaiseWindow(cover);
  };
  kg::host::WindowHooks hooks;
  hooks.beforeEvents = [&](SDL_Window* w, kg::Engine&, long frame) {
    if (frame == kStart + kFrames) putCover(kScreenW, kScreenH);
    if (frame == kStart + 2 * kFrames) putCover(kScreenW / 2, kScreenH / 2);
    if (frame == kStart + 3 * kFrames) putCover(0, 0);
    if (frame == kStart + 4 * kFrames) {
      SDL_Event close{};
      close.type = SDL_WINDOWEVENT;
      close.window.event = SDL_WINDOWEVENT_CLOSE;
      close.window.windowID = SDL_GetWindowID(w);
      SDL_PushEvent(&close);
    }
  };
  double gameAtSettle = 0;
  hooks.afterFrame = [&](kg::Engine& e, long frame, bool drawn) {
    const long at = frame - kStart;
    if (at < 0 || at >= 4 * kFrames || at % kFrames < kSettle) return;
    if (at % kFrames == kSettle) gameAtSettle = e.time().unscaledTime;
    Stretch& s = stretches[at / kFrames];
    ++s.frames;
    s.drawn += drawn;
    s.gameSeconds = e.time().unscaledTime - gameAtSettle;
  };
  ASSERT_EQ(kg::host::RunWindow(o, &hooks), 0);
  const std::string log = e2e::ReadFile(dir / "knockout-gym.log");
  ASSERT_NE(log.find("drawing stops while other windows cover it"), std::string::npos)
      << "the window on the X11 driver hears of visibility changes\n"
      << log;

  for (const Stretch& s : stretches) {
    SCOPED_TRACE(s.what);
    ASSERT_EQ(s.frames, kFrames - kSettle);
    // The game's clock runs on whatever is drawn: about a second of play in each stretch.
    EXPECT_GT(s.gameSeconds, 0.6);
  }
  EXPECT_EQ(stretches[1].drawn, 0) << "a fully covered window draws nothing";
  // Seen, it draws at least at the unfocused rate (the other window may have taken the focus).
  for (const int i : {0, 2, 3}) EXPECT_GE(stretches[i].drawn, 7) << stretches[i].what;
}

TEST(X11Visibility, ACoveredWindowDrawsNothingUnderAVirtualDisplay) {
  if (std::getenv("KG_COVER_CHILD")) GTEST_SKIP() << "this is the inner run";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (make bootstrap installs it)";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // As in the window host's test: the display's own libraries keep a few blocks to the end of
  // the process, which a sanitizer build would report as leaks of the inner run.
  const std::string cmd = "xvfb-run -a -s '-screen 0 " + std::to_string(kScreenW) + "x" +
                          std::to_string(kScreenH) +
                          "x24' env -u WAYLAND_DISPLAY KG_COVER_CHILD=1 SDL_VIDEODRIVER=x11 "
                          "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "
                          "KG_FRAME_RATE=60 ASAN_OPTIONS=detect_leaks=0 " +
                          self + " --gtest_filter=X11VisibilityUnderDisplay.*";
  const auto [status, out] = e2e::RunCommand(cmd);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

}  // namespace
