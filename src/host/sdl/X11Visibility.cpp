#include "host/sdl/X11Visibility.h"

#include <cstring>

#include "platform/base/Log.h"

// Last: Xlib's macros (None, Bool, Status, ...) would clash with names in the headers above.
#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#define KG_X11_VISIBILITY 1
#include <SDL_syswm.h>
#endif

namespace kg::host {

#ifdef KG_X11_VISIBILITY

namespace {

// Looked up at run time in the libX11 that SDL's X11 driver has already loaded, so the game
// links no X library of its own and still starts where there is none.
struct XCalls {
  using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
  using SelectInput = int (*)(Display*, Window, long);
  GetAttributes getAttributes = nullptr;
  SelectInput selectInput = nullptr;

  bool Load() {
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return false;
    getAttributes = reinterpret_cast<GetAttributes>(SDL_LoadFunction(lib, "XGetWindowAttributes"));
    selectInput = reinterpret_cast<SelectInput>(SDL_LoadFunction(lib, "XSelectInput"));
    // The handle stays open: SDL holds the library for as long as its driver runs anyway.
    return getAttributes && selectInput;
  }
};

}  // namespace

X11Visibility::X11Visibility(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XCalls x;
  if (!x.Load()) {
    Log::Warning("window: libX11 is not at hand; a covered window keeps drawing");
    return;
  }
  // XSelectInput replaces the window's event mask for this connection, which is SDL's own:
  // the visibility bit is added to what SDL selected, never put in its place.
  XWindowAttributes attributes;
  std::memset(&attributes, 0, sizeof attributes);
  if (!x.getAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  x.selectInput(info.info.x11.display, info.info.x11.window,
                attributes.your_event_mask | VisibilityChangeMask);
  xWindow_ = info.info.x11.window;
  listening_ = true;
}

bool X11Visibility::Handle(const SDL_Event& e) {
  if (!listening_ || e.type != SDL_SYSWMEVENT || !e.syswm.msg ||
      e.syswm.msg->subsystem != SDL_SYSWM_X11)
    return false;
  const XEvent& xe = e.syswm.msg->msg.x11.event;
  if (xe.type != VisibilityNotify || xe.xvisibility.window != xWindow_) return false;
  covered_ = xe.xvisibility.state == VisibilityFullyObscured;
  return true;
}

#else

X11Visibility::X11Visibility(SDL_Window*) {}

bool X11Visibility::Handle(const SDL_Event&) {
  return false;
}

#endif

}  // namespace kg::host
