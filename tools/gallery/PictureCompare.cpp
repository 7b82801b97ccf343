/*
 * Converts both pictures to one pixel format, counts the pixels that clearly differ and turns
 * their share into a verdict with a reason. Load, conversion and size failures return early as
 * changed, with differing still 0 and no diff image. Only a changed verdict from the count starts
 * a second pass, which repeats the same pixel test to paint the diff.
 */
#include "tools/gallery/PictureCompare.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace gallery {

namespace {

struct Free {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, Free>;

// Needs a surface with four bytes per pixel and coordinates inside it; neither is checked. Rows
// step by pitch, which can exceed w * 4.
Uint32 Pixel(const SDL_Surface* s, int x, int y) {
  Uint32 v;
  std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
  return v;
}

int Channel(Uint32 v, int shift) {
  return static_cast<int>((v >> shift) & 0xff);
}

// Whether two pixels differ past the tolerance in red, green or blue; alpha is not compared.
bool Moved(Uint32 a, Uint32 b) {
  int most = 0;
  for (int shift : {0, 8, 16})
    most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
  // The largest single channel difference decides, not the sum: 48 in all three still passes, 49
  // in one does not.
  return most > kChannelTolerance;
}

}  // namespace

Comparison ComparePicture(SDL_Surface* drawnAny, const std::string& committed,
                          const std::string& diffFile) {
  Comparison c;
  Surface loaded(IMG_Load(committed.c_str()));
  if (!loaded) {
    c.changed = true;
    c.why = "no committed picture (" + std::string(IMG_GetError()) + ")";
    return c;
  }
  Surface want(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  // This is a converted copy, so the caller keeps ownership of drawnAny.
  Surface got(SDL_ConvertSurfaceFormat(drawnAny, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!want || !got) {
    c.changed = true;
    c.why = std::string("cannot convert the pictures: ") + SDL_GetError();
    return c;
  }
  // Equal sizes let the loops below use the same x and y on both surfaces.
  if (want->w != got->w || want->h != got->h) {
    c.changed = true;
    c.why = "size " + std::to_string(got->w) + "x" + std::to_string(got->h) + ", committed " +
            std::to_string(want->w) + "x" + std::to_string(want->h);
    return c;
  }
  SDL_LockSurface(want.get());
  SDL_LockSurface(got.get());
  for (int y = 0; y < got->h; ++y)
    for (int x = 0; x < got->w; ++x) {
      c.differing += Moved(Pixel(got.get(), x, y), Pixel(want.get(), x, y));
    }
  const double share = static_cast<double>(c.differing) / (static_cast<double>(got->w) * got->h);
  // At 640x480, 460 differing pixels (0.001497) pass and 461 (0.001501) count as changed.
  c.changed = share > kPixelShare;
  if (c.changed) {
    char text[64];
    std::snprintf(text, sizeof text, "%ld pixels (%.2f %%) differ", c.differing, share * 100);
    c.why = text;
  }
  if (c.changed && !diffFile.empty()) {
    Surface diff(SDL_ConvertSurfaceFormat(want.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_LockSurface(diff.get());
    for (int y = 0; y < got->h; ++y)
      for (int x = 0; x < got->w; ++x) {
        const Uint32 b = Pixel(want.get(), x, y);
        Uint32 out = 0xffff00ff;  // magenta where it moved
        if (!Moved(Pixel(got.get(), x, y), b)) {
          const auto dim = [&](int shift) {
            // Maps 0..255 to 150..235, pale enough for magenta to stand out and never spilling
            // into the next channel.
            return static_cast<Uint32>(Channel(b, shift) / 3 + 150) << shift;
          };
          out = 0xff000000 | dim(16) | dim(8) | dim(0);
        }
        std::memcpy(static_cast<Uint8*>(diff->pixels) + y * diff->pitch + x * 4, &out, 4);
      }
    SDL_UnlockSurface(diff.get());
    IMG_SavePNG(diff.get(), diffFile.c_str());
  }
  SDL_UnlockSurface(got.get());
  SDL_UnlockSurface(want.get());
  return c;
}

}  // namespace gallery
