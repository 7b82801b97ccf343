// The real window host under a virtual display: the window takes a taller phone's shape, real
// SDL mouse events click through the gym, a screenshot is taken from inside the running window,
// the window is closed, and the store is found saved. The outer test starts this binary again under
// xvfb-run for the inner one.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sqlite3.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

#include "../host/sdl/PictureSupport.h"
#include "RunSupport.h"
#include "host/CommandLine.h"
#include "host/script/ScriptRunner.h"
#include "host/sdl/AssetPaths.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlHost.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace {

bool HaveXvfb() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

std::string StoreValue(const std::string& dbFile, const std::string& key) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(dbFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

void PushButton(SDL_Window* w, SDL_Point p, bool down) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(w);
  motion.motion.x = p.x;
  motion.motion.y = p.y;
  SDL_PushEvent(&motion);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(w);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = p.x;
  e.button.y = p.y;
  SDL_PushEvent(&e);
}

// The inner test: runs only when the outer one started it under the virtual display.
TEST(WindowHostUnderDisplay, ClicksThroughTheGymShootsAndSavesOnClose) {
  if (!std::getenv("KG_WINDOW_CHILD"))
    GTEST_SKIP() << "started by WindowHost.RunsUnderAVirtualDisplay";
  kg::host::SetAssetRoot(std::string(KG_SOURCE_DIR) + "/assets");
  e2e::TempDir dir;
  kg::host::Options o;
  o.dataDir = dir.path.string();
  o.screenshot = dir / "at.png";
  o.at = 6;
  o.stats = true;
  // A player past the intro and the tutorial, so nothing covers the gym's controls.
  e2e::SeedStore(dir.path, {{"justNew", 1}, {"tutorialStep", 99}});

  // Each step waits for its moment of game time, acts once, and may check what came of the
  // step before (the game runs a frame between them).
  struct Step {
    double at;
    std::function<void(SDL_Window*, kg::Engine&)> act;
  };
  std::deque<Step> steps;
  SDL_Point pending{-1, -1};
  auto centreOf = [](SDL_Window* w, kg::Engine& e, const std::string& path) {
    kg::GameObject* go = kg::host::ResolvePath(e, path);
    EXPECT_NE(go, nullptr) << path;
    const auto r = go ? kg::EventSystem::Current()->ScreenRectOf(go) : std::nullopt;
    const kg::Vector2 c = r ? r->Center() : kg::Vector2{};
    return kg::host::WindowPointOf(w, c.x, c.y);
  };
  auto click = [&](double at, std::string path) {
    steps.push_back({at, [&, path](SDL_Window* w, kg::Engine& e) {
                       pending = centreOf(w, e, path);
                       PushButton(w, pending, true);
                     }});
    steps.push_back({at + 0.1, [&](SDL_Window* w, kg::Engine&) { PushButton(w, pending, false); }});
  };
  bool legPageShown = false, popupShown = false, popupClosed = false, shot = false;
  // The window made the shape of a taller phone: the game lays itself out again, and the clicks
  // below land on the controls where they now are.
  float tallCanvas = 0;
  steps.push_back({4, [](SDL_Window* w, kg::Engine&) { SDL_SetWindowSize(w, 412, 915); }});
  steps.push_back({4.5, [&](SDL_Window*, kg::Engine&) { tallCanvas = kg::Screen::height(); }});
  click(5, "MainCanvas/BodyPartTabs/ButtonLeg");
  steps.push_back(
      {6, [&](SDL_Window*, kg::Engine& e) {
         legPageShown =
             kg::host::ResolvePath(e, "MainCanvas/Bottom")->transform().localPosition().x < -1000;
       }});
  click(6.2, "MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1");
  steps.push_back({7.5, [&](SDL_Window*, kg::Engine& e) {
                     popupShown = kg::EventSystem::Current()->IsShown(
                         kg::host::ResolvePath(e, "MainCanvas/PopupUnlock/Dialog"));
                   }});
  click(7.6, "MainCanvas/PopupUnlock/Dialog/CloseButton");
  // Taps on the trainer work out, which earns money.
  for (int i = 0; i < 10; ++i) {
    steps.push_back({8.0 + i * 0.3, [&](SDL_Window* w, kg::Engine&) {
                       PushButton(w, kg::host::WindowPointOf(w, 621, 1300), true);
                     }});
    steps.push_back({8.1 + i * 0.3, [&](SDL_Window* w, kg::Engine&) {
                       PushButton(w, kg::host::WindowPointOf(w, 621, 1300), false);
                     }});
  }
  steps.push_back({11.5, [&](SDL_Window*, kg::Engine& e) {
                     popupClosed = !kg::EventSystem::Current()->IsShown(
                         kg::host::ResolvePath(e, "MainCanvas/PopupUnlock/Dialog"));
                     kg::host::WriteScreenshot(e, dir / "window.png");
                     shot = true;
                   }});
  steps.push_back({11.6, [&](SDL_Window* w, kg::Engine&) {
                     SDL_Event close{};
                     close.type = SDL_WINDOWEVENT;
                     close.window.event = SDL_WINDOWEVENT_CLOSE;
                     close.window.windowID = SDL_GetWindowID(w);
                     SDL_PushEvent(&close);
                   }});

  kg::host::WindowHooks hooks;
  hooks.beforeEvents = [&](SDL_Window* w, kg::Engine& e, long) {
    if (!steps.empty() && e.time().unscaledTime >= steps.front().at) {
      auto step = std::move(steps.front());
      steps.pop_front();
      step.act(w, e);
    }
  };
  ASSERT_EQ(kg::host::RunWindow(o, &hooks), 0);
  EXPECT_TRUE(steps.empty()) << "the window closed before the session ended";
  EXPECT_NEAR(tallCanvas, 2758, 3) << "a 412 x 915 window lays the game out 2758 units tall";
  EXPECT_TRUE(legPageShown) << "the click on LEG reached the tab";
  EXPECT_TRUE(popupShown) << "the click on an exercise opened its unlock dialog";
  EXPECT_TRUE(popupClosed) << "the click on X closed it";
  ASSERT_TRUE(shot);
  for (const char* file : {"window.png", "at.png"}) {  // from inside the loop, and --screenshot
    auto pic = picture::Load(dir / file);
    ASSERT_TRUE(pic) << file;
    EXPECT_GT(picture::DistinctColours(pic.get()), 60u) << file;
  }
  // Closing the window quit the game, which saved.
  const std::string db = dir / "prefs.sqlite3";
  EXPECT_EQ(StoreValue(db, "firstTimePlayer"), "1");
  EXPECT_FALSE(StoreValue(db, "energyCurrent").empty());
}

TEST(WindowHost, RunsUnderAVirtualDisplay) {
  if (std::getenv("KG_WINDOW_CHILD")) GTEST_SKIP() << "this is the inner run";
  if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (make bootstrap installs it)";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // The display's own libraries (D-Bus, the drivers SDL loads) keep a few blocks to the end of
  // the process, which a sanitizer build would report as leaks of the inner run; our code's
  // leaks are checked by the off-screen tests, which draw the same way.
  const std::string cmd =
      "xvfb-run -a -s '-screen 0 800x1300x24' env KG_WINDOW_CHILD=1 SDL_AUDIODRIVER=dummy "
      "SDL_RENDER_DRIVER=software ASAN_OPTIONS=detect_leaks=0 " +
      self + " --gtest_filter=WindowHostUnderDisplay.*";
  const auto [status, out] = e2e::RunCommand(cmd);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
  EXPECT_NE(out.find("stats: frames "), std::string::npos) << "--stats reports on quit\n" << out;
}

}  // namespace
