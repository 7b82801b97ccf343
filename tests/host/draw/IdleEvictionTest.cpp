// [IdleEviction] the caches' forgetting: what a frame's drawing keeps, when an idle entry is
// released, and that each is released once.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/draw/IdleEviction.h"

namespace {

struct Entry {
  std::string name;
  bool used = true;
  int idleFrames = 0;
};

TEST(IdleEviction, ReleasesEachEntryOnceAfterItsCacheKeepsItIdle) {
  constexpr int kKeep = 3;
  std::map<int, Entry> entries{
      {1, {"drawn every frame"}}, {2, {"drawn once"}}, {3, {"drawn again before it goes"}}};
  std::vector<std::string> released;
  std::vector<size_t> sizes;
  for (int frame = 0; frame < 8; ++frame) {
    entries.at(1).used = true;
    if (frame == 3 && entries.count(3)) entries.at(3).used = true;
    kg::host::EvictIdle(entries, kKeep, [&](Entry& e) { released.push_back(e.name); });
    sizes.push_back(entries.size());
  }
  // Made (used) before frame 0; idle from frame 1 on, gone at the end of its fourth idle frame.
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 3, 3, 3, 2, 2, 2, 1}));
  EXPECT_EQ(released, (std::vector<std::string>{"drawn once", "drawn again before it goes"}));
  EXPECT_EQ(entries.count(1), 1u);
}

}  // namespace
