#include "host/draw/FigureParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/draw/SpriteCache.h"

namespace kg::host {

namespace {

// The boxes of make-parts.py: a limb's runs from its joint down past its far end.
constexpr PartBox kThigh{-75, -75, 150, 389}, kShin{-64, -64, 128, 358};
constexpr PartBox kUpperArm{-69.5f, -69.5f, 139, 300.5f}, kForearm{-61, -61, 122, 275};
constexpr PartBox kShortsLeg{-74, -74, 148, 214}, kShoe{-52, -58, 104, 156};
constexpr PartBox kGlove{-74, -74, 148, 148}, kHand{-58, -58, 116, 116};
constexpr PartBox kCuff{-46, -77, 92, 77}, kThumb{2, -33, 46, 46};
constexpr PartBox kTorso{-190, -320, 380, 370}, kShorts{-130, -60, 260, 200};
constexpr PartBox kHead{-150, -230, 300, 250}, kHair{-160, -260, 320, 230};
constexpr PartBox kHeadband{-140, -170, 280, 120}, kTail{-41.2f, -41.2f, 82.4f, 144.6f};
constexpr PartBox kFace{-90, -175, 180, 170}, kBeard{-120, -120, 240, 140};

std::vector<FigurePiece> MakePieces() {
  std::vector<FigurePiece> out;
  auto both = [&](const std::string& key, PartBox box) {
    out.push_back({key, "figure/" + key + "_fill", "figure/" + key + "_ink", box});
  };
  auto ink = [&](const std::string& key, const std::string& file, PartBox box) {
    out.push_back({key, "", "figure/" + file, box});
  };
  both("thigh", kThigh);
  both("shin", kShin);
  both("upperarm", kUpperArm);
  ink("upperarm_def", "upperarm_def_ink", kUpperArm);
  both("forearm", kForearm);
  both("shorts_leg", kShortsLeg);
  both("shoe", kShoe);
  both("glove", kGlove);
  both("hand", kHand);
  ink("glove_cuff", "glove_cuff_ink", kCuff);
  ink("glove_thumb", "glove_thumb_ink", kThumb);
  both("headband_tail", kTail);
  // Shaded pieces seen side on come twice: "side" for a figure facing right (the light behind
  // him), "sideleft" for one facing left (the light ahead of him).
  for (const std::string view : {"front", "side", "sideleft"}) {
    both("torso_" + view, kTorso);
    for (int level = 0; level < 4; ++level) {
      const std::string key = "torso_" + view + "_def" + std::to_string(level);
      ink(key, key + "_ink", kTorso);
    }
    both("shorts_" + view, kShorts);
    both("head_" + view, kHead);
    for (int style = 0; style < 5; ++style)
      both("hair" + std::to_string(style) + "_" + view, kHair);
  }
  for (const std::string view : {"front", "side"}) {
    both("neck_" + view, kHead);
    both("headband_" + view, kHeadband);
    both("beard_" + view, kBeard);
    ink("scar_" + view, "scar_" + view, kFace);
    for (const std::string face : {"calm", "effort", "hurt", "out", "joy", "down"})
      for (const bool blink : {false, true}) {
        if (blink && face != "calm" && face != "down") continue;
        for (const bool stern : {false, true}) {
          const std::string key =
              "face_" + face + (blink ? "_blink" : "") + (stern ? "_stern" : "") + "_" + view;
          ink(key, key, kFace);
        }
      }
  }
  return out;
}

}  // namespace

const std::vector<FigurePiece>& FigurePieces() {
  static const std::vector<FigurePiece> pieces = MakePieces();
  return pieces;
}

PartPlace PartPlace::TurnedAbout(PointPx pivot, float degrees) const {
  const float a = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(a), s = std::sin(a);
  auto turn = [&](PointPx v) { return PointPx{v.x * c - v.y * s, v.x * s + v.y * c}; };
  const PointPx o = turn({origin.x - pivot.x, origin.y - pivot.y});
  return {{pivot.x + o.x, pivot.y + o.y}, turn(ax), turn(ay)};
}

FigureParts::FigureParts(Canvas& canvas, SpriteCache& sprites)
    : canvas_(canvas), sprites_(sprites) {
  for (const FigurePiece& p : FigurePieces()) byKey_.emplace(p.key, &p);
}

void FigureParts::SetHeight(float heightPx) {
  // A figure the camera has zoomed past the picture's size (a blow's close-up, a result
  // screen's pop) is drawn from pictures no larger than the picture itself, magnified.
  const Viewport& vp = canvas_.viewport();
  const float most = std::max(64.0f, 1.25f * std::max(vp.width(), vp.height()));
  const float h = std::clamp(heightPx, 8.0f, most);
  rasterScale_ = std::exp2(std::round(std::log2(h) * 8) / 8) / 1000;
}

const FigurePiece* FigureParts::Find(std::string_view key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : it->second;
}

void FigureParts::Draw(const FigurePiece& piece, Color tint, const PartPlace& at,
                       const FigurePiece* inkOf) {
  const PartBox& b = piece.box;
  const PointPx tl{at.origin.x + b.x * at.ax.x + b.y * at.ay.x,
                   at.origin.y + b.x * at.ax.y + b.y * at.ay.y};
  const PointPx across{b.w * at.ax.x, b.w * at.ax.y}, down{b.h * at.ay.x, b.h * at.ay.y};
  const PointPx corners[4] = {tl,
                              {tl.x + across.x, tl.y + across.y},
                              {tl.x + across.x + down.x, tl.y + across.y + down.y},
                              {tl.x + down.x, tl.y + down.y}};
  // A part far outside the picture (the camera zoomed in on a face) is neither made nor drawn.
  // A canvas may draw round its picture too (a sheet of figures), so only what lies beyond the
  // picture's own size from it counts as outside.
  const Viewport& vp = canvas_.viewport();
  float minX = tl.x, maxX = tl.x, minY = tl.y, maxY = tl.y;
  for (const PointPx& c : corners)
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minY = std::min(minY, c.y),
    maxY = std::max(maxY, c.y);
  const float w0 = vp.width(), h0 = vp.height();
  if (maxX < vp.x - w0 || minX > vp.x + 2 * w0 || maxY < vp.y - h0 || minY > vp.y + 2 * h0) return;
  const float w = b.w * rasterScale_, h = b.h * rasterScale_;
  // Ink alone is its own picture as drawn; either way one picture per part, replaced as a
  // whole when the size step changes.
  static const std::string kNone;
  const Picture* picture =
      piece.fill.empty() ? sprites_.Layered(piece.ink, Color::white(), kNone, w, h)
                         : sprites_.Layered(piece.fill, tint, (inkOf ? *inkOf : piece).ink, w, h);
  if (!picture) return;
  canvas_.DrawTextureQuadPx(picture, corners, Color::white());
}

}  // namespace kg::host
