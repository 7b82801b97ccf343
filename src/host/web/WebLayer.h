#pragma once
// What the page's canvas knows of its bottom layer between frames (WebCanvas::BeginLayer); the
// pixels themselves are the page's offscreen layer canvas. Kept by the canvas's owner.
#include <cstdint>

namespace kg::host {

class WebLayer {
 public:
  uint64_t key = 0;
  int width = 0, height = 0;  // the page's canvas when the layer was drawn
  bool valid = false;
  // The key asked for last: a layer is recorded only once the same key comes twice in a row,
  // so a room that changes every frame (a shaking camera) costs no extra copy.
  uint64_t lastAsked = 0;
};

}  // namespace kg::host
