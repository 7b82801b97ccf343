#pragma once
// The window host. What it implements, and nothing more:
//   [x] a portrait window at the largest size of the canvas's aspect that fits the display's
//       usable area (frame included), resizable, sharp on high-density displays; the canvas
//       laid out for the window's shape (bars only past 9:21 or 3:4)
//   [x] frame times from the monotonic clock, never negative, a long stall cut to 0.25 s
//   [x] mouse and touch -> the pointer (press, hold, release, position in canvas units)
//   [x] Escape (and the phone's back key) -> the back key
//   [x] window close -> quit, which saves; focus loss and minimising -> pause, return -> resume
//   [x] fully covered by other windows (X11) -> drawn as hidden (X11Visibility)
//   [x] a shown ad -> a full-screen overlay the player closes with its X
//   [x] sound through SDL2_mixer, silent after one notice when there is no sound device
//   [x] --screenshot FILE --at S, and --stats on quit (naming the renderer)
//   [x] GL on a real graphics driver with vsync, else the software renderer on the window's own
//       surface; frames paced by vsync or a sleep to the frameRate setting (FramePacer);
//       unfocused about 10 pictures a second, hidden none, the game's logic every frame
//   [x] no display: a refusal with the way to play headless, not a window nobody sees
// The game itself is the shared GameSession; this file only translates.
#include <SDL.h>

#include <functional>
#include <string_view>

#include "host/CommandLine.h"

namespace kg {
class Engine;
}

namespace kg::host {

class Renderer;

// What a test (or a tool) may do inside the loop; everything else is the player's.
struct WindowHooks {
  // Before each frame's events are read: push SDL events, inspect the engine. `frame` counts
  // from 0.
  std::function<void(SDL_Window* window, Engine& engine, long frame)> beforeEvents;
  // After each frame: whether it was drawn (an unseen window's frames run the game only).
  std::function<void(Engine& engine, long frame, bool drawn)> afterFrame;
};

// Runs the game in a window until the player (or the game) quits. Returns the exit status:
// 0, 1 for a failed start (no display, bad data directory), 2 for bad input.
int RunWindow(const Options& options, const WindowHooks* hooks = nullptr);

// The window pixel (from the top-left) of a reference point, for the window's current size;
// tests use it to aim real mouse events.
SDL_Point WindowPointOf(SDL_Window* window, float refX, float refY);

// The window size (in window points) of the canvas's aspect that fills `usable` (a display's
// usable area) less `frame` (the window's border widths, summed per axis).
SDL_Point FitWindow(SDL_Rect usable, SDL_Point frame);

// Whether a GL driver's renderer string names one that rasterises on the CPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);
// SDL's video drivers that show nothing; the window refuses them unless KG_UNSEEN_WINDOW is set.
bool IsUnseenVideoDriver(std::string_view driver);

}  // namespace kg::host
