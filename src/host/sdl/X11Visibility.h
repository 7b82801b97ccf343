#pragma once
// Whether the window system says the game's window is fully covered by other windows, so the
// loop can stop drawing what nobody sees. SDL reports hidden and minimised windows itself but
// not covered ones. On X11 the server tells a window that selects visibility changes when it
// becomes fully obscured, partially obscured or unobscured (VisibilityNotify); SDL hands such
// events on as window-manager events once those are switched on.
//
// Elsewhere (Wayland, any other video driver, a build without SDL's X11 driver or the X11
// headers) it never reports the window covered, and the window draws as before. Under a
// compositing window manager every window is told it is unobscured, so there too it draws.
#include <SDL.h>

namespace kg::host {

class X11Visibility {
 public:
  // On SDL's X11 driver: switches SDL's window-manager events on and adds visibility changes to
  // the events the window receives (keeping the ones SDL itself asked for).
  explicit X11Visibility(SDL_Window* window);
  X11Visibility(const X11Visibility&) = delete;
  X11Visibility& operator=(const X11Visibility&) = delete;

  // True when the window system's visibility changes reach this object.
  bool listening() const { return listening_; }
  // Reads one event from SDL's queue: a visibility change of this window updates covered();
  // every other event is left alone. Returns whether it was one.
  bool Handle(const SDL_Event& e);
  // The server's last word: fully covered. A window starts uncovered (shown on top) until told
  // otherwise; partially covered counts as seen.
  bool covered() const { return covered_; }

 private:
  unsigned long xWindow_ = 0;  // the X window's id; 0 when not listening
  bool listening_ = false;
  bool covered_ = false;
};

}  // namespace kg::host
