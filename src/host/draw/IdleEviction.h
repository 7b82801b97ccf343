#pragma once
// The caches' one way of forgetting: each entry is marked used when it is drawn, and at the end
// of a frame an entry left unused for more than its cache's number of frames is released and
// dropped. A money counter makes a new text every frame and a colour tween a new picture, so
// without this a cache would grow for as long as the game runs.
#include <cstdint>
#include <string>
#include <tuple>

namespace kg::host {

// `entries`: a map whose values have `bool used` and `int idleFrames`; `release(value)` frees
// what the entry holds before it is erased. Call once a frame, after drawing.
template <class Map, class Release>
void EvictIdle(Map& entries, int keepFrames, Release&& release) {
  for (auto it = entries.begin(); it != entries.end();) {
    auto& e = it->second;
    e.idleFrames = e.used ? 0 : e.idleFrames + 1;
    e.used = false;
    if (e.idleFrames > keepFrames) {
      release(e);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

// Drops the entries of `entries` (keyed by tuples of name, width, height, tint) with this
// `name` and `tint` that have not been used since the last EvictIdle: the pictures of one part
// at sizes no longer drawn.
template <class Map, class Release>
void ForgetOtherSizes(Map& entries, const std::string& name, uint32_t tint, Release&& release) {
  for (auto it = entries.lower_bound(typename Map::key_type{name, 0, 0, 0});
       it != entries.end() && std::get<0>(it->first) == name;) {
    if (!it->second.used && std::get<3>(it->first) == tint) {
      release(it->second);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kg::host
