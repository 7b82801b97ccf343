#include "host/sdl/SdlHost.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

#include "host/FrameStats.h"
#include "host/GameSession.h"
#include "host/LogFile.h"
#include "host/draw/AdOverlay.h"
#include "host/sdl/MixerSink.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/Screenshot.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace kg::host {

namespace {

// The canvas's aspect; the window opens at the largest size of it that fits the display.
constexpr int kCanvasWidth = 1242;
constexpr int kCanvasHeight = 2208;
// When the display cannot say its size: half the canvas.
constexpr int kFallbackWidth = 621;
constexpr int kFallbackHeight = 1104;
// A frame after a stall (a dragged window, a debugger) advances at most this much, so the game
// never sees one huge step; the real clock keeps the stored dates right regardless.
constexpr double kMaxStep = 0.25;

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

Viewport ViewportOf(SDL_Window* window, SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (renderer)
    SDL_GetRendererOutputSize(renderer, &w, &h);
  else
    SDL_GetWindowSize(window, &w, &h);
  return Viewport::Fit(w, h);
}

// Window coordinates (what mouse events carry) to renderer pixels: they differ on high-density
// displays.
float PixelRatio(SDL_Window* window, SDL_Renderer* renderer) {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

class Loop {
 public:
  Loop(const Options& o, SDL_Window* w, SDL_Renderer* r, const WindowHooks* hooks)
      : options_(o), window_(w), sdl_(r), hooks_(hooks), renderer_(r) {}

  int Run(GameSession& session);

 private:
  void HandleEvent(const SDL_Event& e, GameSession& session);
  void Pointer(float windowX, float windowY);
  void Press();
  void Release();
  void SetFocus(bool focused, GameSession& session);

  const Options& options_;
  SDL_Window* window_;
  SDL_Renderer* sdl_;
  const WindowHooks* hooks_;
  Renderer renderer_;
  Vector2 pointer_{};
  bool quit_ = false;
  bool paused_ = false;
  bool adPress_ = false;  // the press went to the ad overlay, not the game
};

void Loop::Pointer(float x, float y) {
  const float k = PixelRatio(window_, sdl_);
  pointer_ = ViewportOf(window_, sdl_).ToReference(x * k, y * k);
  Input::SetPointer(pointer_);
}

void Loop::Press() {
  // The ad covers the game: its press and the matching release never reach the game.
  adPress_ = AdOverlay::Press(pointer_);
  if (!adPress_) Input::PressPointer();
}

void Loop::Release() {
  if (adPress_) {
    adPress_ = false;
    return;
  }
  Input::ReleasePointer();
}

void Loop::SetFocus(bool focused, GameSession& session) {
  if (focused == !paused_) return;
  paused_ = !focused;
  session.Pause(paused_);
}

void Loop::HandleEvent(const SDL_Event& e, GameSession& session) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          SetFocus(false, session);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetFocus(true, session);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as finger events
      Pointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Pointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN)
        Press();
      else
        Release();
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touch positions are fractions of the window.
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      Pointer(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
      if (e.type == SDL_FINGERDOWN)
        Press();
      else if (e.type == SDL_FINGERUP)
        Release();
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        Input::PressKey(KeyCode::Escape);
      break;
    default:
      break;
  }
}

int Loop::Run(GameSession& session) {
  FrameStats stats;
  const auto wallStart = std::chrono::steady_clock::now();
  auto last = wallStart;
  long frame = 0;
  int status = 0;

  while (!quit_ && !Application::quitRequested()) {
    if (hooks_ && hooks_->beforeEvents) hooks_->beforeEvents(window_, session.engine(), frame);
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, session);
    if (quit_) break;

    const auto now = std::chrono::steady_clock::now();
    // steady_clock never goes back; the clamp keeps that promise even for a zero first step.
    const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxStep);
    last = now;

    stats.Begin();
    session.Frame(dt);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    renderer_.Draw(session.engine(), w, h);
    stats.End();

    if (session.ScreenshotDue()) {
      try {
        WriteScreenshot(session.engine(), options_.screenshot);
        std::cerr << "knockout-gym: wrote " << options_.screenshot << '\n';
      } catch (const std::exception& ex) {
        std::cerr << "knockout-gym: " << ex.what() << '\n';
        status = 1;
      }
    }
    SDL_RenderPresent(sdl_);
    ++frame;
  }
  session.Quit();
  if (options_.stats) {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::cerr << "stats: " << stats.Summary(wall) << '\n';
  }
  return status;
}

}  // namespace

SDL_Point WindowPointOf(SDL_Window* window, float refX, float refY) {
  SDL_Renderer* r = SDL_GetRenderer(window);
  const float k = r ? PixelRatio(window, r) : 1.0f;
  const PointPx px = ViewportOf(window, r).ToPixel({refX, refY});
  return {static_cast<int>(px.x / k), static_cast<int>(px.y / k)};
}

SDL_Point FitWindow(SDL_Rect usable, SDL_Point frame) {
  const int w = usable.w - frame.x, h = usable.h - frame.y;
  if (w <= 0 || h <= 0) return {kFallbackWidth, kFallbackHeight};
  // The taller the canvas, the more the height decides: whichever side binds first.
  const long byHeight = static_cast<long>(h) * kCanvasWidth / kCanvasHeight;
  if (byHeight <= w) return {static_cast<int>(byHeight), h};
  return {w, static_cast<int>(static_cast<long>(w) * kCanvasHeight / kCanvasWidth)};
}

int RunWindow(const Options& options, const WindowHooks* hooks) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "knockout-gym: cannot open a window (" << SDL_GetError()
              << "); play headless instead: knockout-gym --headless --seconds 30 --dump -\n";
    return 1;
  }
  // Touch presses arrive as finger events; the copies SDL would make as mouse events are
  // skipped by their id, and mouse events are not turned into touches.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  int status = 0;
  // Everything made in this block is gone before SDL_Quit below, whichever way it is left.
  do {
    // Opened hidden at the display's usable size less the window's frame, then shown, so it
    // never starts taller than the screen.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    SDL_Point size = FitWindow(usable, {0, 0});
    std::unique_ptr<SDL_Window, SdlDeleter> window(SDL_CreateWindow(
        "Knockout Gym", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!window) {
      std::cerr << "knockout-gym: cannot open a window (" << SDL_GetError() << ")\n";
      status = 1;
      break;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    if (usable.w > 0 && SDL_GetWindowBordersSize(window.get(), &top, &left, &bottom, &right) == 0 &&
        top + bottom + left + right > 0) {
      size = FitWindow(usable, {left + right, top + bottom});
      SDL_SetWindowSize(window.get(), size.x, size.y);
      SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowWindow(window.get());
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
      std::cerr << "knockout-gym: cannot draw in the window (" << SDL_GetError() << ")\n";
      status = 1;
      break;
    }
    SDL_SetWindowMinimumSize(window.get(), 207, 368);

    // The sink outlives the session: sources call it until they are destroyed. It is set once
    // the session's runtime has put the process's statics back, the sink among them.
    MixerSink sound;
    try {
      GameSession session(options);
      LogFile logFile(session.dataDir());
      AudioListener::SetSink(sound.open() ? &sound : nullptr);
      session.Boot();
      Loop loop(options, window.get(), renderer.get(), hooks);
      status = loop.Run(session);
    } catch (const std::exception& e) {
      std::cerr << "knockout-gym: " << e.what() << '\n';
      status = 1;
    }
    AudioListener::SetSink(nullptr);
  } while (false);
  SDL_Quit();
  return status;
}

}  // namespace kg::host
