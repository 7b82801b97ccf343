#include "host/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "host/CommandLine.h"
#include "host/GameSession.h"
#include "host/draw/AdOverlay.h"
#include "host/script/ScriptRunner.h"
#include "host/script/StateDump.h"
#include "host/web/PageCanvas.h"
#include "host/web/SaveFolder.h"
#include "host/web/WebAudio.h"
#include "host/web/WebRenderer.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Application.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

extern "C" {
// Tells the page the game could not start, or has ended (it shows the message).
void kg_page_message(const char* text);
// Tells the page the first frame is on the canvas.
void kg_first_frame();
// The page's safe-area insets at the top and bottom (a notch, a home bar), in device pixels.
int kg_safe_top();
int kg_safe_bottom();
}

namespace kg::host {

namespace {

// A frame after a stall (a tab in the background) advances at most this much, so the game
// never sees one huge step; the real clock keeps the stored dates right regardless.
constexpr double kMaxStep = 0.25;

class WebGame {
 public:
  explicit WebGame(const Options& options)
      : session_(options), save_(session_.dataDir().string()) {}

  // The scenes are built for the page's shape, and laid out again when it changes.
  void Boot() {
    FollowPageShape();
    session_.Boot();
  }
  static void FollowPageShape() {
    Screen::SetShape(kg_canvas_width(), kg_canvas_height(), kg_safe_top(), kg_safe_bottom());
  }
  void Tick();
  void Pointer(float x, float y, int phase);
  void Back() { Input::PressKey(KeyCode::Escape); }
  void SetFocus(bool focused);
  void PageHidden();
  // The page is in view again (visibilitychange): pictures resume.
  void PageShown() { shown_ = true; }
  // Another tab of the page takes the save over: the game closes as it would on quit, without
  // the ended message (the page shows its own), and copies the save a last time.
  void LetGo();
  void FixedStep(int fps, long stopFrame);
  Engine& engine() { return session_.engine(); }
  const WebRenderer& renderer() const { return renderer_; }
  // The frames' work times (update and drawing) since the start or the last reset, in ms.
  const std::vector<float>& frameMs() const { return frameMs_; }
  void ResetStats() { frameMs_.clear(); }

 private:
  void End();

  GameSession session_;
  SaveFolder save_;
  WebRenderer renderer_;
  std::vector<float> frameMs_;
  double last_ = -1;  // ms, the page's clock
  bool paused_ = false;
  // False while the tab is hidden: the game's frames run (when the browser still calls them)
  // but nothing is drawn, as the window host does for a hidden window.
  bool shown_ = true;
  bool adPress_ = false;  // the press went to the ad overlay, not the game
  bool ended_ = false;
  double fixedStep_ = 0;  // seconds a frame when > 0 (tests: frames match the headless host's)
  long stopFrame_ = -1;
  long frames_ = 0;
};

std::unique_ptr<WebAudio> gAudio;
std::unique_ptr<WebGame> gGame;
std::string gText;  // the last string handed to the page

void WebGame::Tick() {
  if (ended_ || (stopFrame_ >= 0 && frames_ >= stopFrame_)) return;
  const double now = emscripten_get_now();
  // The page's clock never goes back; the clamp keeps that promise for the first step too.
  double dt = last_ < 0 ? 0 : std::clamp((now - last_) / 1000.0, 0.0, kMaxStep);
  if (fixedStep_ > 0) dt = fixedStep_;
  last_ = now;

  const double begin = emscripten_get_now();
  FollowPageShape();
  session_.Frame(dt);
  if (!shown_) {
    save_.AfterFrame();
    if (Application::quitRequested()) End();
    return;
  }
  renderer_.Draw(session_.engine(), kg_canvas_width(), kg_canvas_height());
  // Kept whole for the page's figures; a day of frames would be 20 MB, so the oldest half goes
  // past an hour's worth.
  if (frameMs_.size() >= 216000) frameMs_.erase(frameMs_.begin(), frameMs_.begin() + 108000);
  frameMs_.push_back(static_cast<float>(emscripten_get_now() - begin));
  if (frames_++ == 0) kg_first_frame();
  save_.AfterFrame();
  if (Application::quitRequested()) End();
}

void WebGame::End() {
  ended_ = true;
  session_.Quit();
  save_.Flush();
  emscripten_cancel_main_loop();
  // A save the browser refuses is no saved progress: the page says so rather than "saved".
  kg_page_message(
      save_.failing()
          ? ("The game has ended, but the browser would not store the last progress (" +
             save_.error() + "): reload the page to play on from the last save.")
                .c_str()
          : "The game has ended. Your progress is saved: reload the page to play again.");
}

void WebGame::Pointer(float x, float y, int phase) {
  const Vector2 at = renderer_.viewport().ToReference(x, y);
  Input::SetPointer(at);
  if (phase == 1) {
    // The ad covers the game: its press and the matching release never reach the game.
    adPress_ = AdOverlay::Press(at);
    if (!adPress_) Input::PressPointer();
  } else if (phase == 2) {
    if (adPress_)
      adPress_ = false;
    else
      Input::ReleasePointer();
  }
}

void WebGame::SetFocus(bool focused) {
  if (ended_ || focused == !paused_) return;
  paused_ = !focused;
  session_.Pause(paused_);
  // The pause flushed the store; the page may be closed next, so the copy goes at once.
  if (paused_) save_.Flush();
}

void WebGame::PageHidden() {
  shown_ = false;
  SetFocus(false);
  save_.Flush();
}

void WebGame::LetGo() {
  if (!ended_) {
    ended_ = true;
    session_.Quit();
    emscripten_cancel_main_loop();
  }
  save_.Flush();
}

void WebGame::FixedStep(int fps, long stopFrame) {
  fixedStep_ = fps > 0 ? 1.0 / fps : 0;
  stopFrame_ = stopFrame;
}

void TickGame() {
  if (gGame) gGame->Tick();
}

}  // namespace

int StartWebGame(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"knockout-gym"};
  for (const auto& a : args) argv.push_back(a.c_str());
  ParseResult parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (!parsed.options) {
    kg_page_message(("knockout-gym: " + parsed.error).c_str());
    return 2;
  }
  gAudio = std::make_unique<WebAudio>();
  try {
    gGame = std::make_unique<WebGame>(*parsed.options);
    // After the session's runtime has put the process's statics back, the sink among them.
    AudioListener::SetSink(gAudio.get());
    gGame->Boot();
  } catch (const std::exception& e) {
    std::cerr << "knockout-gym: " << e.what() << '\n';
    kg_page_message((std::string("The game cannot start: ") + e.what()).c_str());
    gGame.reset();
    return 1;
  }
  emscripten_set_main_loop(TickGame, 0, 0);
  return 0;
}

}  // namespace kg::host

using kg::host::gGame;
using kg::host::gText;

// What the page calls. Positions are canvas device pixels from the top-left.
extern "C" {

EMSCRIPTEN_KEEPALIVE void kg_pointer(float x, float y, int phase) {
  if (gGame) gGame->Pointer(x, y, phase);
}

EMSCRIPTEN_KEEPALIVE void kg_back() {
  if (gGame) gGame->Back();
}

EMSCRIPTEN_KEEPALIVE void kg_focus(int focused) {
  if (gGame) gGame->SetFocus(focused != 0);
}

EMSCRIPTEN_KEEPALIVE void kg_page_hidden() {
  if (gGame) gGame->PageHidden();
}

EMSCRIPTEN_KEEPALIVE void kg_page_shown() {
  if (gGame) gGame->PageShown();
}

EMSCRIPTEN_KEEPALIVE void kg_let_go() {
  if (gGame) gGame->LetGo();
}

// The headless host's state dump, as JSON text.
EMSCRIPTEN_KEEPALIVE const char* kg_dump() {
  gText = gGame ? kg::host::DumpState(gGame->engine()) : "null";
  return gText.c_str();
}

// The rectangle of a shown element (a script PATH), as "x y w h" in canvas pixels; "" when it
// names nothing shown.
EMSCRIPTEN_KEEPALIVE const char* kg_rect_of(const char* path) {
  gText.clear();
  if (!gGame) return gText.c_str();
  kg::GameObject* o = kg::host::ResolvePath(gGame->engine(), path);
  kg::EventSystem* es = kg::EventSystem::Current();
  if (!o || !es || !es->IsShown(o)) return gText.c_str();
  const auto rect = es->ScreenRectOf(o);
  if (!rect) return gText.c_str();
  const auto& v = gGame->renderer().viewport();
  const kg::host::PointPx tl = v.ToPixel({rect->xMin(), rect->yMax()});
  gText = std::to_string(tl.x) + ' ' + std::to_string(tl.y) + ' ' +
          std::to_string(rect->width * v.scale) + ' ' + std::to_string(rect->height * v.scale);
  return gText.c_str();
}

// Where a world object (a script PATH: its collider's centre, else its position) shows on the
// canvas, as "x y" in canvas pixels; "" when it names nothing or is behind the camera.
EMSCRIPTEN_KEEPALIVE const char* kg_world_point(const char* path) {
  gText.clear();
  if (!gGame) return gText.c_str();
  kg::GameObject* o = kg::host::ResolvePath(gGame->engine(), path);
  kg::Camera* cam = kg::Camera::main();
  if (!o || !cam) return gText.c_str();
  kg::Vector3 world = o->transform().position();
  if (auto* c = o->GetComponent<kg::Collider>()) world = c->WorldCenter();
  const kg::Vector3 s = cam->WorldToScreenPoint(world);
  if (s.z <= 0) return gText.c_str();
  const kg::host::PointPx px = gGame->renderer().viewport().ToPixel({s.x, s.y});
  gText = std::to_string(px.x) + ' ' + std::to_string(px.y);
  return gText.c_str();
}

// Frame work times (update and drawing) in ms: median, p99 and the slowest.
EMSCRIPTEN_KEEPALIVE const char* kg_stats(int reset) {
  gText.clear();
  if (!gGame) return gText.c_str();
  std::vector<float> ms = gGame->frameMs();
  std::sort(ms.begin(), ms.end());
  auto quantile = [&ms](double q) {
    return ms.empty() ? 0.0 : ms[static_cast<size_t>(q * static_cast<double>(ms.size() - 1))];
  };
  gText = "{\"frames\":" + std::to_string(ms.size()) +
          ",\"medianMs\":" + std::to_string(quantile(0.5)) +
          ",\"p99Ms\":" + std::to_string(quantile(0.99)) +
          ",\"maxMs\":" + std::to_string(quantile(1)) + "}";
  if (reset) gGame->ResetStats();
  return gText.c_str();
}

// Tests: every frame advances 1/fps seconds (0: real time), and the game stops after frame
// `stopFrame` (-1: never), so a picture matches the headless host's at the same frame.
EMSCRIPTEN_KEEPALIVE void kg_fixed_step(int fps, int stopFrame) {
  if (gGame) gGame->FixedStep(fps, stopFrame);
}

}  // extern "C"
