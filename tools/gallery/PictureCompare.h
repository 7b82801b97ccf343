#pragma once
// The gallery as a test: a freshly drawn picture against the committed one. Text is drawn with
// anti-aliasing, so a few pixels may differ in their last shades between machines and fonts;
// a picture counts as changed only when more than a small share of its pixels differ clearly.
#include <SDL.h>

#include <string>

namespace gallery {

struct Comparison {
  bool changed = false;
  std::string why;     // for a changed picture: what differs ("1832 pixels (0.60 %)", "size")
  long differing = 0;  // pixels whose colour moved by more than kChannelTolerance
};

// A pixel differs when one of its channels moved by more than this (of 255).
inline constexpr int kChannelTolerance = 48;
// ... and a picture changed when more than this share of its pixels differ.
inline constexpr double kPixelShare = 0.0015;

// Compares `drawn` (any format) with the PNG `committed`. When it changed and `diffFile` is not
// empty, writes there the committed picture dimmed with the differing pixels in magenta.
// A committed file that is missing or unreadable counts as changed.
Comparison ComparePicture(SDL_Surface* drawn, const std::string& committed,
                          const std::string& diffFile);

}  // namespace gallery
