#pragma once
// The pixels of a canvas's bottom layer as they were after it was last drawn, kept between
// frames by the canvas's owner (SdlCanvas::BeginLayer).
#include <cstdint>
#include <vector>

namespace kg::host {

class SdlLayer {
 public:
  std::vector<uint8_t> pixels;
  int width = 0, height = 0, pitch = 0;
  uint32_t format = 0;
  uint64_t key = 0;
  bool valid = false;
  // The key asked for last: a layer is kept only once the same key comes twice in a row, so a
  // room that changes every frame (a shaking camera) costs no copies.
  uint64_t lastAsked = 0;
};

}  // namespace kg::host
