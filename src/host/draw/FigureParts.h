#pragma once
// The full figures' parts: SVG files in assets/sprites/figure/ (written by make-parts.py there),
// drawn as turned pictures through the sprite cache. A part with a look colour (skin, hair,
// shorts, gloves, shoes, a shirt, a headband) is two files, NAME_fill in white, multiplied by
// the colour, and NAME_ink over it as it is (outline, shadow side, highlight); faces, the
// glove's cuff and thumb and the scar are ink alone. Each is rasterised once for a size step of
// the figure and a colour, then only drawn: breathing, a blow or a zooming camera moves and
// turns the pictures without making new ones.
//
// Part units are thousandths of the figure's height, y down, the part's pivot (the joint it
// turns about) at 0, 0.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/draw/Canvas.h"

namespace kg::host {

class SpriteCache;

// A part's picture box in part units: its files' viewBox.
struct PartBox {
  float x, y, w, h;
};

// One piece the painter draws: its files (sprite names, empty when it has none of that kind)
// and box.
struct FigurePiece {
  std::string key;   // e.g. "thigh", "face_calm_blink_front"
  std::string fill;  // "figure/thigh_fill", or empty for ink alone
  std::string ink;   // "figure/thigh_ink"
  PartBox box;
};

// Every piece the painter may draw (the tests check each file against its entry).
const std::vector<FigurePiece>& FigurePieces();

// Where a part lands: part unit (x, y) at origin + x * ax + y * ay (pixels).
struct PartPlace {
  PointPx origin, ax, ay;
  // The same place turned by `degrees` about `pivot` (pixels).
  PartPlace TurnedAbout(PointPx pivot, float degrees) const;
};

class FigureParts {
 public:
  FigureParts(Canvas& canvas, SpriteCache& sprites);

  // The figure's height for the parts that follow (pixels). Rasters are made for it rounded to
  // a step of 1/8 of an octave, so a figure that breathes or a camera that zooms a little
  // reuses them.
  void SetHeight(float heightPx);

  // The piece named `key`; null for an unknown name.
  const FigurePiece* Find(std::string_view key) const;
  // `piece` in `tint` under the ink of `inkOf` (the piece's own when null); a piece of ink
  // alone is drawn as it is.
  void Draw(const FigurePiece& piece, Color tint, const PartPlace& at,
            const FigurePiece* inkOf = nullptr);

 private:
  Canvas& canvas_;
  SpriteCache& sprites_;
  float rasterScale_ = 1;  // raster pixels per part unit
  std::map<std::string, const FigurePiece*, std::less<>> byKey_;
};

}  // namespace kg::host
