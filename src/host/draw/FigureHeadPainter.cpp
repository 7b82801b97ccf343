// FigurePainter's head part: face, hair, headband and expression, drawn after the intro
// portraits (a big round head with a thick outline, dot eyes with a glint, brows that carry the
// mood, a shadowed cheek on the side away from the light). The file name keeps to the pattern
// of painter sources that both hosts build.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "host/draw/FigurePainter.h"
#include "platform/scene/Figure.h"

namespace kg::host {

using J = content::FigureRig::Joint;
using content::RigFace;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kRim{0.165f, 0.14f, 0.22f, 1};
constexpr Color kMouth{0.36f, 0.1f, 0.14f, 1};
constexpr Color kTongue{0.93f, 0.45f, 0.48f, 1};
constexpr Color kTeeth{1, 0.98f, 0.94f, 1};
constexpr PointPx kLight{-0.55f, -0.83f};

Color ShadeOf(Color c) {
  return {c.r * 0.74f, c.g * 0.68f, c.b * 0.78f, c.a};
}
Color LightOf(Color c) {
  return Color::Lerp(c, Color::white(), 0.38f);
}

}  // namespace

void FigurePainter::HeadAndFace(const Frame& f, const Figure& fig, const FigurePose& pose,
                                double seconds, float trailTurn) {
  const float r = content::FigureRig::kHeadRadius;  // figure heights
  const float rPx = r * f.H;
  const float stroke = std::max(1.2f, 0.009f * f.H);
  // A point of the face in head radii: x towards the facing side (or the figure's left, seen
  // from the front), y up from the head's centre.
  auto u = [&](float x, float y) {
    return f.In(J::Head, {x * r, content::FigureRig::kNeck + y * r});
  };
  auto line = [&](float x0, float y0, float x1, float y1, float w, Color c) {
    painter_.FillCapsulePx(u(x0, y0), u(x1, y1), w, c);
  };
  // A circular piece of the head (radius `k` head radii) between two angles, counter-clockwise
  // from "forward"; it is convex for any span, so one fill draws it.
  auto segment = [&](float k, float a0, float a1, float grow, Color c) {
    points_.clear();
    for (int i = 0; i <= 16; ++i) {
      const float a = (a0 + (a1 - a0) * static_cast<float>(i) / 16) * kPi / 180;
      const PointPx p = u(k * std::cos(a), k * std::sin(a));
      const PointPx c0 = u(0, 0);
      const float dx = p.x - c0.x, dy = p.y - c0.y, d = std::max(1e-3f, std::hypot(dx, dy));
      points_.push_back({p.x + dx / d * grow, p.y + dy / d * grow});
    }
    painter_.FillPolygonPx(points_, c);
  };
  // A curve through three face points, as short strokes (a smile, a frown).
  auto curve = [&](float x0, float y0, float cx, float cy, float x1, float y1, float w, Color c) {
    PointPx last = u(x0, y0);
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4, s = 1 - t;
      const PointPx p =
          u(s * s * x0 + 2 * s * t * cx + t * t * x1, s * s * y0 + 2 * s * t * cy + t * t * y1);
      painter_.FillCapsulePx(last, p, w, c);
      last = p;
    }
  };

  // Neck, ears, then the head itself.
  const PointPx neck = f.At(J::Head);
  Shaded(neck, u(0, -0.6f), 0.045f * f.build * f.H, 0.04f * f.build * f.H, fig.skin, f.rim);
  if (f.side) {
    Ball(u(-0.12f, -0.05f), rPx * 0.22f, fig.skin, f.rim);
  } else {
    Ball(u(-0.98f, -0.08f), rPx * 0.2f, fig.skin, f.rim);
    Ball(u(0.98f, -0.08f), rPx * 0.2f, fig.skin, f.rim);
  }
  const PointPx centre = u(0, 0);
  painter_.FillCirclePx(centre, rPx + f.rim, kRim);
  painter_.FillCirclePx(centre, rPx, ShadeOf(fig.skin));
  painter_.FillCirclePx({centre.x + kLight.x * rPx * 0.14f, centre.y + kLight.y * rPx * 0.14f},
                        rPx * 0.86f, fig.skin);
  if (f.side) {
    Ball(u(0.98f, -0.12f), rPx * 0.15f, fig.skin, stroke * 0.6f);  // nose
  }

  // Hair over the top of the head.
  const Color hair = fig.hair;
  const float hairFrom = f.side ? 40.0f : 12.0f, hairTo = f.side ? 215.0f : 168.0f;
  switch (fig.hairStyle) {
    case 2:  // shaved: stubble in the hair's colour, no volume
      segment(1.0f, hairFrom, hairTo, 0, Color::Lerp(fig.skin, hair, 0.45f));
      break;
    case 3:  // mohawk: shaved sides, a crest over the middle
      segment(1.0f, hairFrom, hairTo, 0, Color::Lerp(fig.skin, hair, 0.35f));
      static constexpr float kSideCrest[] = {60, 90, 120, 150, 180}, kFrontCrest[] = {80, 90, 100};
      for (float a :
           f.side ? std::span<const float>(kSideCrest) : std::span<const float>(kFrontCrest)) {
        const float rad = a * kPi / 180;
        const PointPx tip = u(1.45f * std::cos(rad), 1.45f * std::sin(rad));
        const PointPx b0 = u(0.9f * std::cos(rad - 0.22f), 0.9f * std::sin(rad - 0.22f));
        const PointPx b1 = u(0.9f * std::cos(rad + 0.22f), 0.9f * std::sin(rad + 0.22f));
        const PointPx tri[3] = {b0, tip, b1};
        painter_.FillPolygonPx(tri, hair);
      }
      break;
    default: {
      segment(1.07f, hairFrom, hairTo, f.rim, kRim);
      if (fig.hairStyle == 1) {  // spiky: points standing up from the cap
        for (float a : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
          const float rad = (f.side ? a + 30 : a) * kPi / 180;
          const PointPx tip = u(1.42f * std::cos(rad), 1.42f * std::sin(rad));
          const PointPx tri[3] = {u(std::cos(rad - 0.3f), std::sin(rad - 0.3f)), tip,
                                  u(std::cos(rad + 0.3f), std::sin(rad + 0.3f))};
          PointPx outer[3];
          for (int i = 0; i < 3; ++i)
            outer[i] = {tri[i].x + (tri[i].x - centre.x) * 0.08f,
                        tri[i].y + (tri[i].y - centre.y) * 0.08f};
          painter_.FillPolygonPx(outer, kRim);
          painter_.FillPolygonPx(tri, hair);
        }
      }
      if (fig.hairStyle == 4)  // curly: a row of curls round the top
        for (float a = hairFrom; a <= hairTo; a += 26) {
          const float rad = a * kPi / 180;
          Ball(u(1.0f * std::cos(rad), 1.0f * std::sin(rad)), rPx * 0.3f, hair, stroke * 0.7f);
        }
      segment(1.07f, hairFrom, hairTo, 0, hair);
      // A shine along the hair's lit side, as the portraits have.
      line(-0.55f, 0.72f, -0.15f, 0.9f, std::max(1.0f, 0.006f * f.H), LightOf(hair));
      break;
    }
  }

  // The headband across the forehead, its tails trailing the head's last motion.
  if (fig.headband.a > 0) {
    const float swing = std::clamp(trailTurn * 0.9f, -40.0f, 40.0f) * kPi / 180;
    const float band = std::max(1.5f, 0.11f * rPx);
    const PointPx knot = f.side ? u(-0.95f, 0.36f) : u(0.95f, 0.3f);
    auto tail = [&](float angle, float len) {
      const float a = angle + swing;
      const float dir = f.side ? -1.0f : 1.0f;
      const PointPx end = {knot.x + std::cos(a) * len * rPx * dir * f.facing,
                           knot.y + std::sin(a) * len * rPx};
      painter_.FillCapsulePx(knot, end, band * 0.8f + f.rim, kRim);
      painter_.FillCapsulePx(knot, end, band * 0.8f, ShadeOf(fig.headband));
    };
    tail(0.5f, 0.9f);
    tail(1.0f, 0.75f);
    if (f.side) {
      line(-0.96f, 0.36f, 0.93f, 0.36f, band + f.rim, kRim);
      line(-0.96f, 0.36f, 0.93f, 0.36f, band, fig.headband);
    } else {
      line(-0.94f, 0.34f, 0.94f, 0.34f, band + f.rim, kRim);
      line(-0.94f, 0.34f, 0.94f, 0.34f, band, fig.headband);
    }
    line(-0.5f, 0.38f, 0.1f, 0.39f, band * 0.3f, LightOf(fig.headband));
  }

  // The face: eyes, brows and mouth by the expression, with a blink every few seconds.
  const auto face = static_cast<RigFace>(std::clamp(pose.face, 0, 5));
  const double period = 3.7 + 0.3 * (fig.order & 3);
  const double phase = std::fmod(seconds + fig.build * 1.3, period);
  const bool blink = phase < 0.13 && (face == RigFace::Calm || face == RigFace::Down);
  const bool stern = fig.face == 1 || fig.face == 2;
  const float eyeR = std::max(1.2f, 0.14f * rPx);
  // The eyes' x: both from the front; side on, one towards the front.
  const float eyes[2] = {f.side ? 0.46f : -0.36f, f.side ? 0.46f : 0.36f};
  const int eyeCount = f.side ? 1 : 2;
  for (int i = 0; i < eyeCount; ++i) {
    const float x = eyes[i];
    const float out = f.side ? 1.0f : (x < 0 ? -1.0f : 1.0f);  // towards the cheek
    const float in = -out;
    switch (face) {
      case RigFace::Effort:
        line(x - 0.14f, -0.06f, x + 0.14f, -0.1f * (f.side ? 1 : out * -in), stroke, kRim);
        break;
      case RigFace::Hurt:
        line(x + 0.14f * in, -0.09f, x + 0.14f * out, 0.0f, stroke, kRim);
        line(x + 0.14f * in, -0.09f, x + 0.14f * out, -0.18f, stroke, kRim);
        break;
      case RigFace::Out:
        line(x - 0.13f, 0.04f, x + 0.13f, -0.2f, stroke, kRim);
        line(x - 0.13f, -0.2f, x + 0.13f, 0.04f, stroke, kRim);
        break;
      case RigFace::Joy:
        line(x - 0.15f, -0.1f, x, 0.02f, stroke, kRim);
        line(x, 0.02f, x + 0.15f, -0.1f, stroke, kRim);
        break;
      default:
        if (blink) {
          line(x - 0.14f, -0.1f, x + 0.14f, -0.1f, stroke * 0.8f, kRim);
        } else {
          const float dy = face == RigFace::Down ? -0.16f : -0.08f;
          painter_.FillCirclePx(u(x, dy), eyeR, kRim);
          painter_.FillCirclePx(u(x - 0.05f, dy + 0.05f), eyeR * 0.35f, Color::white());
        }
        break;
    }
    // Brows: level and kind by default; down towards the nose for effort and for a stern face;
    // up in the middle when hurt or down.
    float inner = 0.16f, outer = 0.2f;
    if (face == RigFace::Effort || stern) inner = 0.08f, outer = 0.24f;
    if (face == RigFace::Hurt || face == RigFace::Down) inner = 0.3f, outer = 0.14f;
    if (face == RigFace::Joy) inner = 0.3f, outer = 0.3f;
    const float bw = stroke * (stern ? 1.45f : 1.1f);
    line(x + 0.2f * in, inner, x + 0.24f * out, outer, bw, Color::Lerp(hair, kRim, 0.5f));
  }
  if (fig.face == 2) {  // a scar through the brow on the far side
    const float x = f.side ? 0.5f : 0.4f;
    line(x + 0.05f, 0.34f, x + 0.2f, 0.02f, stroke * 0.7f, {0.55f, 0.12f, 0.14f, 1});
  }
  if (fig.face == 3)  // a beard round the jaw
    segment(1.02f, f.side ? 200.0f : 196.0f, f.side ? 340.0f : 344.0f, 0, hair);

  // The mouth. Side on it sits at the front of the face.
  const float mx = f.side ? 0.55f : 0.0f, mw = f.side ? 0.24f : 0.4f;
  switch (face) {
    case RigFace::Effort: {  // gritted teeth
      line(mx - mw * 0.8f, -0.5f, mx + mw * 0.8f, -0.5f, stroke * 1.9f, kRim);
      line(mx - mw * 0.7f, -0.5f, mx + mw * 0.7f, -0.5f, stroke * 1.1f, kTeeth);
      break;
    }
    case RigFace::Hurt:
    case RigFace::Out: {  // open, as if the breath went out of him
      const PointPx c = u(mx, -0.52f);
      painter_.FillCirclePx(c, rPx * 0.17f + stroke * 0.6f, kRim);
      painter_.FillCirclePx(c, rPx * 0.17f, kMouth);
      painter_.FillCirclePx({c.x, c.y + rPx * 0.08f}, rPx * 0.08f, kTongue);
      break;
    }
    case RigFace::Joy: {  // a wide open laugh
      const float top = -0.36f;
      points_.clear();
      for (int i = 0; i <= 10; ++i) {
        const float a = kPi + kPi * static_cast<float>(i) / 10;
        points_.push_back(u(mx + std::cos(a) * mw * 1.05f, top + std::sin(a) * 0.34f));
      }
      painter_.FillPolygonPx(points_, kRim);
      for (PointPx& p : points_)
        p = {p.x + (u(mx, top - 0.15f).x - p.x) * 0.14f,
             p.y + (u(mx, top - 0.15f).y - p.y) * 0.14f};
      painter_.FillPolygonPx(points_, kMouth);
      painter_.FillCirclePx(u(mx, top - 0.24f), rPx * 0.12f, kTongue);
      line(mx - mw * 0.75f, top - 0.05f, mx + mw * 0.75f, top - 0.05f, stroke * 0.9f, kTeeth);
      break;
    }
    case RigFace::Down:
      curve(mx - mw, -0.58f, mx, -0.42f, mx + mw, -0.58f, stroke, kRim);
      break;
    default:
      if (stern)
        curve(mx - mw, -0.48f, mx, -0.44f, mx + mw, -0.5f, stroke, kRim);
      else
        curve(mx - mw, -0.42f, mx, -0.7f, mx + mw, -0.42f, stroke, kRim);
      break;
  }
}

}  // namespace kg::host
