#pragma once
// When a sprite cache may make a new picture of a part it already has at another size. Making
// one means rasterising its files, a fraction of a millisecond a part; a camera zoom that takes
// both fighters across a size step would otherwise make every part of both in the same frame
// (10 ms, a visible hitch). Instead the cache draws its nearest picture scaled, and a size gets
// its own picture only once it has been asked for a few frames in a row (a zoom passing through
// a step makes nothing), and then at most a few a frame. A part seen for the first time has no
// picture to stand in for it and is made at once.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "host/draw/IdleEviction.h"

namespace kg::host {

class RasterBudget {
 public:
  // A picture's key in the caches: name, width, height, tint.
  using Key = std::tuple<std::string, int, int, uint32_t>;

  // Frames a size is asked for in a row before it gets its own picture.
  static constexpr int kHoldFrames = 4;
  // Pictures made in one frame, first-seen parts included, past which the others wait.
  static constexpr int kPerFrame = 2;

  // The frame being drawn (counted by EndFrame): a picture made in it is no stand-in for
  // another size of the same part drawn in it too (two figures of one colour at two sizes).
  long frame() const { return frame_; }

  // A picture was made at once (a first-seen part).
  void Made() { ++made_; }

  // `key` is asked for this frame and a picture of the part at another size stands in for it:
  // true (counted as made) when it may be made now.
  bool MayReplace(const Key& key) {
    // A wait not asked for in the frame before was dropped by EndFrame: its count starts here.
    Wait& w = waits_.try_emplace(key, Wait{frame_, frame_}).first->second;
    w.lastFrame = frame_;
    if (frame_ - w.firstFrame + 1 < kHoldFrames || made_ >= kPerFrame) return false;
    ++made_;
    waits_.erase(key);
    return true;
  }

  // Call once a frame, after drawing. A size not asked for in the frame just drawn starts its
  // count again when it is asked for next.
  void EndFrame() {
    for (auto it = waits_.begin(); it != waits_.end();)
      it = it->second.lastFrame < frame_ ? waits_.erase(it) : std::next(it);
    ++frame_;
    made_ = 0;
  }

  size_t waiting() const { return waits_.size(); }

 private:
  struct Wait {
    long firstFrame, lastFrame;
  };
  long frame_ = 0;
  int made_ = 0;
  std::map<Key, Wait> waits_;
};

// A layered part's lookup, the same in every back end. `textures` maps a RasterBudget::Key to
// entries with `used`, `madeAt` and `picture`. Returns the entry to draw: this size's, or while
// the budget holds this size back another size's standing in. nullptr: make this size now; the
// part's pictures at other sizes that this frame has not drawn are released first (`release`),
// or a zoom would keep a set of large pictures per size step for as long as idle ones are kept.
template <class Map, class Release>
typename Map::mapped_type* FindLayered(Map& textures, RasterBudget& budget, const std::string& pair,
                                       int w, int h, uint32_t tint, Release&& release) {
  // Found through references to the kept name: finding a picture every frame allocates nothing.
  if (auto it = textures.find(std::tie(pair, w, h, tint)); it != textures.end()) {
    it->second.used = true;
    return &it->second;
  }
  if (auto standIn = NearestOtherSize(textures, pair, tint, w, budget.frame());
      standIn == textures.end()) {
    budget.Made();
  } else if (!budget.MayReplace(RasterBudget::Key{pair, w, h, tint})) {
    standIn->second.used = true;
    return &standIn->second;
  }
  ForgetOtherSizes(textures, pair, tint, release);
  return nullptr;
}

}  // namespace kg::host
