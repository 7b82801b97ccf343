#include "host/sdl/SdlHost.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "host/FramePacer.h"
#include "host/FrameStats.h"
#include "host/GameSession.h"
#include "host/LogFile.h"
#include "host/draw/AdOverlay.h"
#include "host/sdl/MixerSink.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/X11Visibility.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Application.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/Services.h"
#include "platform/store/AppSettings.h"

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

// The canvas takes the window's shape (a resized window lays the game out again); a minimised
// one, with no size, keeps the last.
void FollowWindowShape(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) Screen::SetShape(w, h);
}

// Window coordinates (what mouse events carry) to renderer pixels: they differ on high-density
// displays.
float PixelRatio(SDL_Window* window, SDL_Renderer* renderer) {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

// The renderer the window draws with, and how it was chosen.
struct WindowRenderer {
  SDL_Renderer* sdl = nullptr;
  // The software renderer on the window's own surface: the painters write its pixels directly.
  bool directPixels = false;
  bool vsync = false;
  std::string name;
};

class Loop {
 public:
  Loop(const Options& o, SDL_Window* w, const WindowRenderer& r, const WindowHooks* hooks)
      : options_(o),
        window_(w),
        sdl_(r.sdl),
        target_(r),
        hooks_(hooks),
        renderer_(r.sdl),
        visibility_(w) {}

  int Run(GameSession& session);

 private:
  void HandleEvent(const SDL_Event& e, GameSession& session);
  void Pointer(float windowX, float windowY);
  void Press();
  void Release();
  void SetFocus(bool focused, GameSession& session);
  FramePacer::View View() const;
  void Draw(GameSession& session);

  const Options& options_;
  SDL_Window* window_;
  SDL_Renderer* sdl_;
  WindowRenderer target_;
  const WindowHooks* hooks_;
  Renderer renderer_;
  X11Visibility visibility_;  // covered by other windows, where the window system says so
  Vector2 pointer_{};
  bool quit_ = false;
  bool paused_ = false;
  bool focused_ = true;   // until the window system says otherwise, as a just-opened window is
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
    case SDL_SYSWMEVENT:
      visibility_.Handle(e);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          focused_ = false;
          SetFocus(false, session);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          focused_ = true;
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

FramePacer::View Loop::View() const {
  // Minimised and unmapped windows carry these flags from the window system's own events; a
  // window fully covered by others is as unseen, though SDL has no flag for it.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED) ||
      visibility_.covered())
    return FramePacer::View::Hidden;
  return focused_ ? FramePacer::View::Shown : FramePacer::View::Unfocused;
}

void Loop::Draw(GameSession& session) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  // The window's surface is made again when the window is resized: asked for every frame, it
  // is the one the software renderer draws into too.
  if (target_.directPixels) renderer_.SetTarget(SDL_GetWindowSurface(window_));
  renderer_.Draw(session.engine(), w, h);
}

int Loop::Run(GameSession& session) {
  FrameStats stats;
  const auto wallStart = FramePacer::Clock::now();
  auto last = wallStart;
  long frame = 0, logicOnly = 0;
  int status = 0;

  const std::string& rateText = Services::Settings().frameRate;
  int rate = FramePacer::ParseRate(rateText.c_str());
  if (rate == 0) {
    Log::Warning("settings: frameRate \"" + rateText +
                 "\" is not a whole number of frames a second from 1 to 1000; using " +
                 std::to_string(FramePacer::kDefaultRate));
    rate = FramePacer::kDefaultRate;
  }
  if (visibility_.listening())
    Log::Info("window: drawing stops while other windows cover it (X11 visibility events)");
  FramePacer pacer(rate, wallStart);
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  const int refresh =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  pacer.SetVsync(target_.vsync, refresh);

  while (!quit_ && !Application::quitRequested()) {
    if (hooks_ && hooks_->beforeEvents) hooks_->beforeEvents(window_, session.engine(), frame);
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, session);
    if (quit_) break;

    const auto now = FramePacer::Clock::now();
    // steady_clock never goes back; the clamp keeps that promise even for a zero first step.
    const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kMaxStep);
    last = now;

    pacer.SetView(View());
    const bool drawn = pacer.ShouldDraw(now);
    if (drawn) stats.Begin();
    FollowWindowShape(sdl_);
    session.Frame(dt);
    if (drawn) {
      Draw(session);
      stats.End();
    } else {
      ++logicOnly;
    }

    if (session.ScreenshotDue()) {
      try {
        WriteScreenshot(session.engine(), options_.screenshot);
        std::cerr << "knockout-gym: wrote " << options_.screenshot << '\n';
      } catch (const std::exception& ex) {
        std::cerr << "knockout-gym: " << ex.what() << '\n';
        status = 1;
      }
    }
    if (drawn) SDL_RenderPresent(sdl_);
    if (hooks_ && hooks_->afterFrame) hooks_->afterFrame(session.engine(), frame, drawn);
    ++frame;
    pacer.Wait(FramePacer::Clock::now());
  }
  session.Quit();
  if (options_.stats) {
    const double wall = std::chrono::duration<double>(FramePacer::Clock::now() - wallStart).count();
    std::cerr << "stats: " << stats.Summary(wall) << "; renderer " << target_.name << ", "
              << (pacer.pacedByVsync() ? "paced by the display's refresh"
                                       : "paced to " + std::to_string(pacer.rate()) + " fps")
              << ", logic-only frames " << logicOnly << '\n';
  }
  return status;
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

bool IsUnseenVideoDriver(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy";
}

namespace {

// What the GL driver calls itself, from a context on a hidden window of its own, so the game's
// window is never remade for a renderer it will not use. Empty when there is no GL.
std::string GlRendererName() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!probe) return {};
  std::string name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const unsigned char* text = get(kGlRenderer)) name = reinterpret_cast<const char*>(text);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

// The fastest honest way to draw here: GL on a real graphics driver, with the present waiting for
// the display; else SDL's software renderer on the window's own surface, whose pixels the painters
// write directly. A GL driver that rasterises on the CPU is slower than both and is passed over.
// SDL_RENDER_DRIVER, when set, is the person's own choice and is followed.
WindowRenderer ChooseRenderer(SDL_Window* window) {
  WindowRenderer chosen;
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = asked && SDL_strcasecmp(asked, "software") == 0;
  std::string reason;
  if (!software) {
    const std::string gl = asked ? std::string() : GlRendererName();
    if (asked || (!gl.empty() && !IsSoftwareRasteriser(gl))) {
      chosen.sdl =
          SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      SDL_RendererInfo info;
      if (chosen.sdl && SDL_GetRendererInfo(chosen.sdl, &info) == 0) {
        chosen.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        chosen.name = std::string(info.name) + (gl.empty() ? "" : " (" + gl + ")");
        return chosen;
      }
      reason = std::string(" (") + SDL_GetError() + ")";
    } else {
      reason = gl.empty() ? " (no GL driver)" : " (GL here is " + gl + ", a CPU rasteriser)";
    }
  }
  // SDL would otherwise put the window's surface on a GL texture of its own: the CPU
  // rasteriser again, under the software renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  chosen.sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Surface* surface = chosen.sdl ? SDL_GetWindowSurface(window) : nullptr;
  chosen.directPixels = surface != nullptr;
  chosen.name = std::string("software on the window's ") +
                (surface ? SDL_GetPixelFormatName(surface->format->format) : "?") + " surface" +
                reason;
  return chosen;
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
  // Without a display SDL falls back to drivers that draw nowhere: a game nobody can see that
  // never ends. Tests and tools that want exactly that say so.
  if (const char* driver = SDL_GetCurrentVideoDriver();
      driver && IsUnseenVideoDriver(driver) && !std::getenv("KG_UNSEEN_WINDOW")) {
    const char* display = std::getenv("DISPLAY");
    std::cerr << "knockout-gym: no display to open a window on (DISPLAY="
              << (display ? display : "unset") << ", SDL found only its '" << driver
              << "' video driver); play headless instead: knockout-gym --headless --seconds 30 "
                 "--dump - (KG_UNSEEN_WINDOW=1 runs the window unseen, for tests)\n";
    SDL_Quit();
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
    WindowRenderer chosen = ChooseRenderer(window.get());
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer(chosen.sdl);
    if (!renderer) {
      std::cerr << "knockout-gym: cannot draw in the window (" << SDL_GetError() << ")\n";
      status = 1;
      break;
    }
    SDL_SetWindowMinimumSize(window.get(), 207, 368);
    const std::string rendererLine = "window: renderer " + chosen.name;

    // The sink outlives the session: sources call it until they are destroyed. It is set once
    // the session's runtime has put the process's statics back, the sink among them.
    MixerSink sound;
    try {
      // The scenes are built for the window's shape.
      FollowWindowShape(renderer.get());
      GameSession session(options);
      LogFile logFile(session.dataDir());
      AudioListener::SetSink(sound.open() ? &sound : nullptr);
      Log::Info(rendererLine);
      session.Boot();
      Loop loop(options, window.get(), chosen, hooks);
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
