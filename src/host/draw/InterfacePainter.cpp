/*
 * Paints the event system's draw list one item at a time. Each item is first placed, at its own
 * rect or in the pose of a pressed control above it, then its components go to the image, text or
 * effect drawing under the item's clip. Rects stay in reference units with y upwards; the
 * viewport's scale turns them into pixels only where a picture or text is asked for by size. The
 * pose's darkening and text scale travel in members, so they must be back at rest after each item.
 * Texts still being revealed take their own path, with cached line layouts.
 */
#include "host/draw/InterfacePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "host/draw/Geometry.h"
#include "host/draw/TextFit.h"
#include "platform/motion/TweenText.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "ui/PressFeedback.h"

namespace kg::host {

namespace {

// Outline copies at the four diagonal offsets, as a text outline is usually drawn.
constexpr float kOutlineSigns[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

Rect Offset(const Rect& r, float dx, float dy) {
  return {r.x + dx, r.y + dy, r.width, r.height};
}

// Radial 360 fill: clockwise from the top, as a cooldown dial empties.
void PiePoints(const Rect& r, float amount, std::vector<Vector2>& out) {
  out.clear();
  const Vector2 c = r.Center();
  out.push_back(c);
  // Full turns get 48 steps, 7.5 degrees each; a quarter gets 12. At least two steps keep a sliver
  // a polygon.
  const int steps = std::max(2, static_cast<int>(48 * amount));
  const float half = std::max(r.width, r.height);
  for (int i = 0; i <= steps; ++i) {
    // Starts at a quarter turn, straight up, and subtracts, which is clockwise while y grows
    // upwards.
    const float a = std::numbers::pi_v<float> * 0.5f - 2 * std::numbers::pi_v<float> * amount *
                                                           static_cast<float>(i) /
                                                           static_cast<float>(steps);
    Vector2 d{std::cos(a), std::sin(a)};
    // Out to the rect's edge along this direction.
    const float tx = std::fabs(d.x) > 1e-6f ? (r.width * 0.5f) / std::fabs(d.x) : half * 4;
    // An axis the direction hardly moves along gets a distance too long to win, so the minimum
    // below picks the other axis and nothing divides by zero.
    const float ty = std::fabs(d.y) > 1e-6f ? (r.height * 0.5f) / std::fabs(d.y) : half * 4;
    const float t = std::min(tx, ty);
    out.push_back({c.x + d.x * t, c.y + d.y * t});
  }
}

}  // namespace

// Only references are kept, so the canvas and both caches must outlive this painter. The effect
// painter shares the same canvas and sprites.
InterfacePainter::InterfacePainter(Canvas& painter, SpriteCache& sprites, TextCache& texts)
    : painter_(painter), sprites_(sprites), texts_(texts), effects_(painter, sprites) {}

void InterfacePainter::Draw(const EventSystem& events) {
  const PressFeedback* presses = PressFeedback::Instance;
  const bool busy = presses && presses->Busy();
  events.ForEachDrawn([&](const DrawItem& item) {
    if (!busy) return DrawItemOf(item, item.rect);
    // A control away from its rest draws with everything on it (label, icon) in its pose.
    for (const GameObject* o = item.element; o; o = o->parent()) {
      // Climbs from the element to its root and stops at the first object away from rest, so the
      // innermost posed control wins and poses of nested controls do not add up.
      const PressPose pose = presses->PoseOf(o);
      if (pose.AtRest()) continue;
      const std::optional<Rect> control = events.ScreenRectOf(o);
      // Without a screen rect there is no centre to scale about, so the item falls through to its
      // unposed rect.
      if (!control) break;
      const Vector2 c = control->Center();
      const Rect& r = item.rect;
      // Scales about the control's centre, not the item's own, so label and icon keep their places
      // on it. With the centre at x 100 and scale 0.9, a left edge at 60 moves to 100 - 40 * 0.9 =
      // 64, plus the offset.
      const Rect posed{c.x + (r.x - c.x) * pose.scale + pose.offsetX,
                       c.y + (r.y - c.y) * pose.scale, r.width * pose.scale, r.height * pose.scale};
      darken_ = pose.darken;
      textScale_ = pose.scale;
      DrawItemOf(item, posed);
      // Back to rest at once: the next item may have no pose, and overlays call DrawImage and
      // DrawText directly, which read these members.
      darken_ = 0;
      textScale_ = 1;
      return;
    }
    DrawItemOf(item, item.rect);
  });
  // Each item leaves its clip set; without this, whatever is drawn next on the canvas would be cut
  // to the last one.
  painter_.ClearClip();
}

void InterfacePainter::DrawItemOf(const DrawItem& item, const Rect& rect) {
  const GameObject* o = item.element;
  const Outline* outline = o->GetComponent<Outline>();
  // A disabled outline counts as none, so the drawing methods need only a null test and the
  // colour's alpha.
  if (outline && !outline->enabled()) outline = nullptr;
  bool clipped = false;
  for (const auto& c : o->components()) {
    if (c->destroyPending() || !c->enabled()) continue;
    if (!clipped) {
      // Set once, before the first live component, so an element with nothing enabled never
      // touches the clip.
      painter_.SetClip(item.clip);
      clipped = true;
    }
    if (auto* img = dynamic_cast<const Image*>(c.get()))
      DrawImage(*img, rect, outline);
    else if (auto* txt = dynamic_cast<const Text*>(c.get()))
      DrawText(*txt, rect, outline);
    else
      effects_.DrawOnElement(*c, rect);
  }
}

void InterfacePainter::DrawShape(const SpriteLook& look, const std::string& sprite,
                                 const Rect& rect, Color color) {
  const float shortSide = std::min(rect.width, rect.height);
  // Big panels keep modest corners; small ones get round ones.
  const float cornerCap = look.kind == SpriteKind::Pill ? shortSide : 56.0f;
  switch (look.kind) {
    case SpriteKind::Plain:
      painter_.FillRect(rect, color);
      break;
    case SpriteKind::Rounded:
    case SpriteKind::Pill:
      // The radius is a share of the short side up to the cap: with a share of 0.25, a side of 100
      // gives 25, while a side of 400 gives 56 instead of 100, unless it is a pill.
      painter_.FillRoundedRect(rect, std::min(shortSide * look.radius, cornerCap), color);
      break;
    case SpriteKind::Circle:
      painter_.FillEllipse(rect.Center(), rect.width * 0.5f, rect.height * 0.5f, color);
      break;
    case SpriteKind::Button: {
      // A lip of the darker shade below, the face above it, and a soft light on the top half.
      const float lip = std::max(rect.height * 0.07f, 2 / painter_.viewport().scale);
      const float radius = std::min(shortSide * look.radius, cornerCap);
      painter_.FillRoundedRect(rect, radius, Darker(color, 0.28f));
      // Raising the bottom edge by the lip leaves the dark shape showing as a strip below. At
      // height 100 the lip is 7 and the face 93; on small buttons the lip is held at two pixels.
      const Rect face{rect.x, rect.y + lip, rect.width, rect.height - lip};
      painter_.FillRoundedRect(face, radius, color);
      const Rect shine{face.x + face.width * 0.06f, face.y + face.height * 0.55f,
                       face.width * 0.88f, face.height * 0.3f};
      // The shine's alpha follows the button's, so a fading button does not leave its highlight
      // behind.
      painter_.FillRoundedRect(shine, shine.height * 0.5f, {1, 1, 1, 0.18f * color.a});
      break;
    }
    case SpriteKind::Svg: {
      const float s = painter_.viewport().scale;
      // The picture is asked for in pixels but drawn in reference units. No picture means nothing
      // is drawn.
      if (const Picture* t = sprites_.Texture(sprite, rect.width * s, rect.height * s, color))
        painter_.DrawTexture(t, rect, sprites_.DrawTint(color));
      break;
    }
  }
}

void InterfacePainter::DrawFilled(const Image& image, const SpriteLook& look, const Rect& rect,
                                  Color color) {
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  // Written as a negation so that a NaN amount stops here too.
  if (!(amount > 0)) return;
  // A full image takes the ordinary path, with a button's lip and shine; the partial fills below
  // draw one flat shape.
  if (amount >= 1) return DrawShape(look, image.sprite, rect, color);
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      const bool h = image.fillMethod == FillMethod::Horizontal;
      // Fills grow from the left or from the bottom, as y runs upwards.
      const Rect part = h ? Rect{rect.x, rect.y, rect.width * amount, rect.height}
                          : Rect{rect.x, rect.y, rect.width, rect.height * amount};
      if (look.kind == SpriteKind::Svg) {
        const float s = painter_.viewport().scale;
        // Asked for at the whole rect's size, not the part's, so a moving fill keeps requesting
        // the same picture.
        const Picture* t = sprites_.Texture(image.sprite, rect.width * s, rect.height * s, color);
        // Cuts the picture instead of squeezing it. A vertical fill of 0.25 takes v from 0.75 to
        // 1, the picture's bottom quarter, to match the part drawn.
        const UvRect uv = h ? UvRect{0, 0, amount, 1} : UvRect{0, 1 - amount, 1, amount};
        painter_.DrawTexture(t, part, sprites_.DrawTint(color), uv);
      } else if (look.kind == SpriteKind::Plain) {
        painter_.FillRect(part, color);
      } else {
        // The shape keeps its rounded ends: a bar that is a quarter full is a shorter pill.
        const float radius = std::min(rect.width, rect.height) * look.radius;
        // The radius comes from the whole rect but may not exceed half the part: a 200 by 40 bar
        // with a share of 0.5 has radius 20, and at a tenth full its 20 wide part gets 10.
        painter_.FillRoundedRect(part, std::min(radius, std::min(part.width, part.height) * 0.5f),
                                 color);
      }
      break;
    }
    case FillMethod::Radial360: {
      // Refills the shared scratch vector; the points hold only until the next radial fill.
      PiePoints(rect, amount, points_);
      if (look.kind == SpriteKind::Svg) {
        const float s = painter_.viewport().scale;
        painter_.DrawTexturePolygon(
            sprites_.Texture(image.sprite, rect.width * s, rect.height * s, color), rect, points_,
            sprites_.DrawTint(color));
      } else {
        // The fan from the centre is convex only up to half a turn: draw it in two halves.
        if (amount <= 0.5f) {
          painter_.FillPolygon(points_, color);
        } else {
          // At 0.75 there are 36 steps and 38 points, so mid is 19. The first half takes points 0
          // to 19, the second the centre and 19 to 37; sharing point 19 leaves no gap, and each
          // half spans 135 degrees.
          const size_t mid = points_.size() / 2;
          std::vector<Vector2> first(points_.begin(),
                                     points_.begin() + static_cast<std::ptrdiff_t>(mid) + 1);
          std::vector<Vector2> second{points_[0]};
          second.insert(second.end(), points_.begin() + static_cast<std::ptrdiff_t>(mid),
                        points_.end());
          painter_.FillPolygon(first, color);
          painter_.FillPolygon(second, color);
        }
      }
      break;
    }
  }
}

void InterfacePainter::DrawImage(const Image& image, const Rect& rect, const Outline* outline) {
  const SpriteLook look = sprites_.Look(image.sprite);
  const Color color = Darker(Multiply(look.base, image.color), darken_);
  // An image this faint is skipped together with its outline.
  if (!(color.a > 0.002f)) return;
  if (outline && outline->effectColor.a > 0) {
    // The rim needs only the silhouette, so a button becomes a plain rounded shape; an Svg keeps
    // its look, as its outline comes from its picture.
    const SpriteLook flat =
        look.kind == SpriteKind::Svg
            ? look
            : SpriteLook{look.kind == SpriteKind::Button ? SpriteKind::Rounded : look.kind,
                         Color::white(), look.radius};
    // The copies go down first and the image covers their middle, leaving just the rim.
    for (const auto& s : kOutlineSigns)
      DrawShape(flat, image.sprite,
                Offset(rect, s[0] * outline->effectDistance.x, s[1] * outline->effectDistance.y),
                outline->effectColor);
  }
  if (image.type == ImageType::Filled)
    DrawFilled(image, look, rect, color);
  else
    DrawShape(look, image.sprite, rect, color);
}

void InterfacePainter::DrawText(const Text& text, const Rect& rect, const Outline* outline) {
  if (text.text.empty() || !(text.color.a > 0.002f)) return;
  const float s = painter_.viewport().scale;
  const float lossy =
      text.gameObject() ? std::fabs(text.gameObject()->transform().lossyScale().y) : 1;
  // Font size in screen pixels: size 30 at object scale 1, viewport scale 0.5 and pose scale 0.9
  // is set at 13.5.
  const float sizePx = static_cast<float>(text.fontSize) * lossy * s * textScale_;
  const Color color = Darker(text.color, darken_);
  // Compares addresses, not contents: a fitted text that is another string means this one is being
  // revealed into a longer line. Without fonts to lay that line out, the ordinary path below draws
  // the text.
  if (&text.fittedText() != &text.text)
    if (TextFonts* fonts = texts_.fonts()) {
      DrawRevealed(text, *fonts, rect, sizePx, color, outline);
      return;
    }
  const TextTexture& t = texts_.Get(text.text, sizePx, text.bold, text.alignment, rect.width * s,
                                    rect.height * s, color);
  if (!t.texture) return;
  // Back from the picture's pixels to reference units, so the anchoring works in the rect's own
  // space.
  const float w = static_cast<float>(t.width) * t.drawScale / s;
  const float h = static_cast<float>(t.height) * t.drawScale / s;
  const Rect at = AnchoredRect(rect, text.alignment, {w, h});
  if (outline && outline->effectColor.a > 0) {
    // At least a pixel, so a thin outline still reads in a half-size window.
    const float min = 1 / s;
    const float dx = std::max(std::fabs(outline->effectDistance.x), min);
    const float dy = std::max(std::fabs(outline->effectDistance.y), min);
    // The first result is read again after this second Get, so the code relies on Get leaving
    // earlier references valid.
    const TextTexture& rim = texts_.Get(text.text, sizePx, text.bold, text.alignment,
                                        rect.width * s, rect.height * s, outline->effectColor);
    for (const auto& sg : kOutlineSigns)
      painter_.DrawTexture(rim.texture, Offset(at, sg[0] * dx, sg[1] * dy),
                           texts_.DrawTint(outline->effectColor));
  }
  painter_.DrawTexture(t.texture, at, texts_.DrawTint(color));
}

// Gives the layout of the whole line, from the cache when text, size, style and box all match. The
// reference holds only until a later miss empties the cache. A line that could not be set is
// cached as well, with px 0, so it is not tried again each frame.
const InterfacePainter::RevealedLayout& InterfacePainter::LayOutLine(TextFonts& fonts,
                                                                     const Text& text, float sizePx,
                                                                     float boxW, float boxH) {
  auto key = std::make_tuple(text.layoutText, sizePx, text.bold, static_cast<int>(text.alignment),
                             boxW, boxH);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  // Fitting sets a wrapped text once per size tried: a line being typed is fitted once, not
  // every frame. Only a few lines are typed at a time.
  if (layouts_.size() >= 16) layouts_.clear();
  RevealedLayout out;
  const std::string& whole = text.layoutText;
  const TextFit fit = FitText(fonts, whole, sizePx, text.bold, text.alignment, boxW, boxH);
  if (fit.px > 0) {
    // Lines are set as the caches set a wrapped text; a text on one line has no line breaks.
    out.lines = fit.wrapped ? WrapAtSpaces(fonts, whole, fit.px, text.bold,
                                           std::max(1, static_cast<int>(std::lround(boxW))))
                            : std::vector<std::string>{whole};
    // The lines stacked as the backend stacks a text's own lines: the block and its pitch.
    std::string stacked;
    for (const std::string& line : out.lines) stacked += (stacked.empty() ? "" : "\n") + line;
    const auto block = fonts.LineSize(stacked, fit.px, text.bold);
    const auto first = fonts.LineSize(out.lines.front(), fit.px, text.bold);
    if (block && first) {
      out.px = fit.px;
      out.block = *block;
      out.pitch = out.lines.size() > 1
                      ? (block->y - first->y) / static_cast<float>(out.lines.size() - 1)
                      : block->y;
      const bool left =
          text.alignment == TextAnchor::UpperLeft || text.alignment == TextAnchor::MiddleLeft;
      for (const std::string& line : out.lines) {
        const auto size = fonts.LineSize(line, fit.px, text.bold);
        // Lines that are not left aligned are centred in the block: a 200 wide line in a 300 wide
        // block starts at 50.
        out.lineX.push_back(left || !size ? 0 : (block->x - size->x) * 0.5f);
      }
    }
  }
  return layouts_.emplace(std::move(key), std::move(out)).first->second;
}

void InterfacePainter::DrawRevealed(const Text& text, TextFonts& fonts, const Rect& rect,
                                    float sizePx, Color color, const Outline* outline) {
  const float s = painter_.viewport().scale;
  const RevealedLayout& layout = LayOutLine(fonts, text, sizePx, rect.width * s, rect.height * s);
  if (layout.px <= 0) return;
  const std::vector<std::string>& lines = layout.lines;
  // Pictures are drawn as a cache draws the whole text: at the asked size over the set size.
  const float k = sizePx / static_cast<float>(std::max(4, static_cast<int>(std::lround(sizePx))));
  const float toRef = k / s;
  // Anchors the whole line's block, not the shown part, so letters already on screen stay put as
  // more appear.
  const Rect block =
      AnchoredRect(rect, text.alignment, {layout.block.x * toRef, layout.block.y * toRef});
  // A one-line picture at exactly the set size: a box it fits in many times over.
  constexpr float kRoomy = 65536;
  const float px = static_cast<float>(layout.px);
  size_t shown = CountRevealUnits(text.text, false);
  for (size_t i = 0; i < lines.size() && shown > 0; ++i) {
    const std::string& line = lines[i];
    const size_t units = CountRevealUnits(line, false);
    const std::string part = RevealPrefix(line, std::min(shown, units), false);
    // Each break between lines took one space or line break of the whole line.
    shown -= std::min(shown, units + 1);
    if (part.empty()) continue;
    // Uses the full line's start, so a centred line does not slide while it is typed.
    const float x = block.x + layout.lineX[i] * toRef;
    const float top = block.yMax() - static_cast<float>(i) * layout.pitch * toRef;
    // The layout has already chosen size and breaks, so the box is made too large to shrink or
    // wrap the part again, and the alignment is fixed because x and top place it.
    const TextTexture& t =
        texts_.Get(part, px, text.bold, TextAnchor::UpperLeft, kRoomy, kRoomy, color);
    if (!t.texture) continue;
    const float w = static_cast<float>(t.width) * t.drawScale * toRef;
    const float h = static_cast<float>(t.height) * t.drawScale * toRef;
    // Hangs the picture from the line's top, so its height does not shift the line.
    const Rect at{x, top - h, w, h};
    if (outline && outline->effectColor.a > 0) {
      const float min = 1 / s;
      const float dx = std::max(std::fabs(outline->effectDistance.x), min);
      const float dy = std::max(std::fabs(outline->effectDistance.y), min);
      const TextTexture& rim = texts_.Get(part, px, text.bold, TextAnchor::UpperLeft, kRoomy,
                                          kRoomy, outline->effectColor);
      for (const auto& sg : kOutlineSigns)
        painter_.DrawTexture(rim.texture, Offset(at, sg[0] * dx, sg[1] * dy),
                             texts_.DrawTint(outline->effectColor));
    }
    painter_.DrawTexture(t.texture, at, texts_.DrawTint(color));
  }
}

}  // namespace kg::host
