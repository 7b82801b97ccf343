#pragma once
// The browser host. What it implements, and nothing more:
//   [x] the canvas drawn on the page's canvas (device pixels), laid out for the page's shape
//       (1242 units wide on a portrait page; bars only past 9:21 or 3:4)
//   [x] frame times from the page's monotonic clock (requestAnimationFrame), never negative, a
//       long stall (a hidden tab) cut to 0.25 s
//   [x] pointer events (touch and mouse) -> the pointer; Escape and the phone's back gesture ->
//       the back key (the page sends them; see web/site/knockout-gym.js)
//   [x] page hidden or window blurred -> pause (which saves), shown again -> resume
//   [x] the save folder copied to IndexedDB after every frame that wrote it, and on hide/close
//   [x] a shown ad -> the window host's full-screen overlay, closed with its X
//   [x] sound through Web Audio (WebAudio)
//   [x] the state dump (the headless host's JSON) and element rectangles, for the page's tests
// The game itself is the shared GameSession; this file only translates.
#include <string>
#include <vector>

namespace kg::host {

// Starts the game with the page's arguments (the shared command line) and returns at once: the
// page's animation frames run it from then on. Returns the exit status of a failed start.
int StartWebGame(const std::vector<std::string>& args);

}  // namespace kg::host
