#pragma once
// The browser's picture: an offscreen canvas the page keeps by number (host/web/PageCanvas.h),
// owned by the cache that made it.
namespace kg::host {

class Picture {
 public:
  int id = 0;  // 0 is never a picture
  int width = 0, height = 0;
};

}  // namespace kg::host
