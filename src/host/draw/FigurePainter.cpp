#include "host/draw/FigurePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/draw/WorldPainter.h"
#include "platform/motion/Animator.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace kg::host {

using content::FigureRig;
using J = content::FigureRig::Joint;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The portraits' outline colour, and the one light of every figure: from the upper left of the
// screen (pixel space, y down), whichever way the figure faces.
constexpr Color kRim{0.165f, 0.14f, 0.22f, 1};
constexpr PointPx kLight{-0.55f, -0.83f};
constexpr Color kSteel{0.78f, 0.8f, 0.86f, 1};
constexpr Color kIron{0.25f, 0.27f, 0.35f, 1};
constexpr Color kPlateRed{0.94f, 0.27f, 0.27f, 1};
constexpr Color kPlateBlue{0.3f, 0.62f, 0.95f, 1};
constexpr Color kWhite{1, 1, 1, 1};
// How long the pose "a moment ago" lags, for follow-through (seconds).
constexpr float kTrailSeconds = 0.08f;

Color Shade(Color c) {
  return {c.r * 0.74f, c.g * 0.68f, c.b * 0.78f, c.a};
}
Color Light(Color c) {
  return Color::Lerp(c, kWhite, 0.38f);
}
PointPx Along(PointPx a, PointPx b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
PointPx Shift(PointPx p, PointPx d, float by) {
  return {p.x + d.x * by, p.y + d.y * by};
}

const Animator* AnimatorOf(const Figure& f) {
  for (const GameObject* o = f.gameObject(); o; o = o->parent())
    if (auto* a = o->GetComponent<Animator>(); a && a->enabled()) return a;
  return nullptr;
}

// The current clip's pose `lag` seconds ago (its start, for a clip younger than that).
FigurePose TrailOf(const Animator& a, float lag) {
  const AnimationClip* clip = a.FindClip(a.currentClip());
  if (!clip) return PoseOf(&a);
  const float t = std::max(0.0f, a.time() - lag);
  return FigurePose::Read([&](std::string_view name) -> std::optional<float> {
    for (const AnimationCurve& c : clip->curves)
      if (c.property == name) return c.Evaluate(t);
    return std::nullopt;
  });
}

}  // namespace

FigurePose PoseOf(const Animator* a) {
  if (!a) return {};
  return FigurePose::Read([a](std::string_view name) { return a->Sample(name); });
}

void FigurePainter::Draw(const Projection& view, const Figure& figure) {
  const Transform& t = figure.gameObject()->transform();
  const Vector3 feet = t.position();
  const float h = figure.height * std::fabs(t.lossyScale().y);
  const Vector3 a = view.ToCamera(feet), b = view.ToCamera(feet + view.up() * h);
  if (a.z < view.nearZ() || b.z < view.nearZ()) return;
  const PointPx pa = painter_.viewport().ToPixel(view.ToScreen(a));
  const PointPx pb = painter_.viewport().ToPixel(view.ToScreen(b));
  const float heightPx = std::hypot(pb.x - pa.x, pb.y - pa.y);
  if (heightPx < 2) return;
  const Animator* anim = AnimatorOf(figure);
  const FigurePose pose = PoseOf(anim);
  if (!anim) return DrawAt(figure, pose, pa, heightPx, Time::time());
  const FigurePose trail = TrailOf(*anim, kTrailSeconds);
  const FigurePose halfway = TrailOf(*anim, kTrailSeconds / 2);
  DrawAt(figure, pose, pa, heightPx, Time::time(), &trail, &halfway);
}

void FigurePainter::DrawAt(const Figure& fig, const FigurePose& given, PointPx feetPx, float H,
                           double seconds, const FigurePose* trail, const FigurePose* halfway) {
  FigurePose pose = given;
  // Breathing: a slow rise of the chest, every figure on its own beat.
  const double beat = seconds + static_cast<double>(fig.order) * 0.37 + fig.build;
  pose.chest *= 1.0f + 0.018f * static_cast<float>(std::sin(beat * 2 * kPi / 3.1));
  const bool side = fig.view == FigureView::Side || pose.sideOn;
  // Where the gloves and feet were a moment ago: a fast blow leaves a smear behind them.
  constexpr J kStrikers[] = {J::HandR, J::HandL, J::FootR, J::FootL};
  Vector2 before[4], between[2];
  if (trail) {
    rig_.Pose(*trail, side, fig.build);
    for (int i = 0; i < 4; ++i) before[i] = rig_.Pivot(kStrikers[i]);
  }
  if (trail && halfway) {
    rig_.Pose(*halfway, side, fig.build);
    for (int i = 0; i < 2; ++i) between[i] = rig_.Pivot(kStrikers[i]);
  }
  rig_.Pose(pose, side, fig.build);
  const Frame f{feetPx,
                H,
                fig.facing < 0 ? -1.0f : 1.0f,
                std::max(1.5f, H * 0.016f),
                std::clamp(fig.build, 0.5f, 2.0f),
                side,
                &rig_};
  // How far the head has turned in the last moment: the headband's tails swing the other way.
  float trailTurn = 0;
  if (trail) {
    trailTurn = (pose.head + pose.spine + pose.root) - (trail->head + trail->spine + trail->root);
    trailTurn += (pose.rootX - trail->rootX) * 300;
  }

  ContactShadow(f, fig);
  if (trail && fig.gloves.a > 0)
    for (int i = 0; i < 4; ++i) {
      const PointPx from = f.Px(before[i]), to = f.At(kStrikers[i]);
      // Only a real strike: a glove crossing a tenth of his height within the trail's moment.
      if (std::hypot(to.x - from.x, to.y - from.y) < 0.1f * H) continue;
      const float r = FigureRig::kGloveRadius * H * (i < 2 ? 0.9f : 0.6f);
      painter_.FillCapsulePx(Along(from, to, 0.35f), to, r, {1, 1, 1, 0.22f});
      painter_.FillCapsulePx(Along(from, to, 0.7f), to, r * 0.8f, {1, 1, 1, 0.3f});
    }
  const float limb = 0.035f * f.build;
  const Color far{0.84f, 0.84f, 0.88f, 1}, near = kWhite;
  auto leg = [&](J thigh, J shin, J foot, Color shade) {
    Limb(f, {thigh, shin, foot}, {limb * 1.45f, limb * 1.15f, limb * 0.85f},
         Multiply(fig.skin, shade));
    // The shoe: a rounded wedge from the ankle forward.
    const PointPx ankle = f.At(foot), toe = f.TipOf(foot);
    Shaded(ankle, toe, 0.028f * H, 0.024f * H, Multiply(fig.shoes, shade), f.rim);
    painter_.FillCapsulePx(Shift(ankle, {0, 1}, 0.018f * H), Shift(toe, {0, 1}, 0.018f * H),
                           0.006f * H, Light(Multiply(fig.shoes, shade)));
  };
  // Squash and stretch of each glove from its path over the trail's two halves: moving fast it
  // stretches along the way it goes; stopped short (a blow landing, the turn of a wind-up) it
  // flattens against that way for a moment.
  GloveMotion motion[2];
  if (trail && halfway)
    for (int i = 0; i < 2; ++i) {
      const Vector2 now = rig_.Pivot(kStrikers[i]);
      const Vector2 recent = now - between[i], older = between[i] - before[i];
      const float fast = std::hypot(recent.x, recent.y), was = std::hypot(older.x, older.y);
      GloveMotion& m = motion[i];
      if (was > 0.05f && fast < 0.5f * was) {
        const float squash = std::min(0.28f, (was - fast) * 3);
        m.way = {older.x * f.facing / was, -older.y / was};
        m.along = 1 - squash * 0.6f, m.across = 1 + squash * 0.45f;
      } else if (fast > 0.03f) {
        m.way = {recent.x * f.facing / fast, -recent.y / fast};
        m.along = 1 + std::min(0.3f, (fast - 0.03f) * 3.5f);
        m.across = 1 / std::sqrt(m.along);
      }
    }
  auto arm = [&](J upper, J fore, J hand, Color shade) {
    Limb(f, {upper, fore, hand}, {limb * 1.3f, limb * 1.05f, limb * 0.85f},
         Multiply(fig.skin, shade));
    Glove(f, hand, fig, shade, motion[hand == J::HandR ? 0 : 1]);
  };

  // Back to front. Side on, the right limbs are near (drawn last), the left ones far.
  if (side) {
    arm(J::UpperArmL, J::ForearmL, J::HandL, far);
    leg(J::ThighL, J::ShinL, J::FootL, far);
    leg(J::ThighR, J::ShinR, J::FootR, near);
  } else {
    leg(J::ThighR, J::ShinR, J::FootR, near);
    leg(J::ThighL, J::ShinL, J::FootL, near);
  }
  if (!side && pose.grip == 4) Grip(f, 4);  // the bar behind the shoulders
  Torso(f, fig, pose);
  Shorts(f, fig);
  HeadAndFace(f, fig, pose, seconds, trailTurn);
  if (side) {
    arm(J::UpperArmR, J::ForearmR, J::HandR, near);
    Grip(f, pose.grip);
  } else {
    arm(J::UpperArmR, J::ForearmR, J::HandR, near);
    arm(J::UpperArmL, J::ForearmL, J::HandL, near);
    if (pose.grip != 4) Grip(f, pose.grip);
  }
}

void FigurePainter::ContactShadow(const Frame& f, const Figure& fig) {
  // Under the feet on the floor, longer when he lies down; two layers make a soft edge.
  const Vector2 ground = rig_.Pivot(J::Ground);
  const float turn = rig_.skeleton().FrameAngle(J::Ground) * kPi / 180;
  const float lying = std::fabs(std::sin(turn));
  const float fade = std::clamp(1 - std::max(0.0f, ground.y) * 3, 0.3f, 1.0f);
  // Lying down, the body's middle is half a height from the feet, the way the root turned.
  const PointPx c = f.Px({ground.x - std::sin(turn) * 0.45f, 0});
  const float rx = (0.17f + 0.36f * lying) * f.build * f.H, ry = 0.03f * f.H;
  Ellipse(c, rx * 1.25f, ry * 1.35f, {0.07f, 0.08f, 0.16f, 0.12f * fade});
  Ellipse(c, rx, ry, {0.07f, 0.08f, 0.16f, 0.2f * fade});
  (void)fig;
}

void FigurePainter::Limb(const Frame& f, std::initializer_list<J> joints,
                         std::initializer_list<float> radii, Color c) {
  // Every outline first, then every shadow, fill and highlight, so no seam shows at a joint.
  const J* js = joints.begin();
  const float* rs = radii.begin();
  const size_t n = joints.size();
  for (size_t i = 0; i + 1 < n; ++i)
    Taper(f.At(js[i]), f.At(js[i + 1]), rs[i] * f.H + f.rim, rs[i + 1] * f.H + f.rim, kRim);
  for (size_t i = 0; i + 1 < n; ++i)
    Taper(f.At(js[i]), f.At(js[i + 1]), rs[i] * f.H, rs[i + 1] * f.H, Shade(c));
  for (size_t i = 0; i + 1 < n; ++i) {
    const float ra = rs[i] * f.H, rb = rs[i + 1] * f.H;
    Taper(Shift(f.At(js[i]), kLight, ra * 0.28f), Shift(f.At(js[i + 1]), kLight, rb * 0.28f),
          ra * 0.7f, rb * 0.7f, c);
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const float ra = rs[i] * f.H;
    const PointPx a = Shift(f.At(js[i]), kLight, ra * 0.55f);
    const PointPx b = Shift(f.At(js[i + 1]), kLight, ra * 0.55f);
    painter_.FillCapsulePx(Along(a, b, 0.2f), Along(a, b, 0.55f), std::max(1.0f, ra * 0.16f),
                           Light(c));
  }
}

void FigurePainter::Shaded(PointPx a, PointPx b, float ra, float rb, Color c, float rim) {
  Taper(a, b, ra + rim, rb + rim, kRim);
  Taper(a, b, ra, rb, Shade(c));
  Taper(Shift(a, kLight, ra * 0.28f), Shift(b, kLight, rb * 0.28f), ra * 0.7f, rb * 0.7f, c);
}

void FigurePainter::Taper(PointPx a, PointPx b, float ra, float rb, Color c) {
  if (!(ra > 0) || !(rb > 0)) return;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::hypot(dx, dy);
  if (len < 0.5f) return painter_.FillCirclePx(a, std::max(ra, rb), c);
  const float base = std::atan2(dy, dx);
  const int steps = std::clamp(static_cast<int>(std::max(ra, rb) / 2), 4, 12);
  points_.clear();
  // A half circle round each end: with ends of different sizes the outline stays convex while
  // the difference is smaller than the length, as every limb's is.
  for (int end = 0; end < 2; ++end) {
    const PointPx p = end == 0 ? b : a;
    const float r = end == 0 ? rb : ra;
    const float start = base - kPi * 0.5f + (end == 0 ? 0 : kPi);
    for (int i = 0; i <= steps; ++i) {
      const float ang = start + kPi * static_cast<float>(i) / static_cast<float>(steps);
      points_.push_back({p.x + std::cos(ang) * r, p.y + std::sin(ang) * r});
    }
  }
  painter_.FillPolygonPx(points_, c);
}

void FigurePainter::Ball(PointPx c, float r, Color col, float rim) {
  painter_.FillCirclePx(c, r + rim, kRim);
  painter_.FillCirclePx(c, r, Shade(col));
  painter_.FillCirclePx(Shift(c, kLight, r * 0.16f), r * 0.82f, col);
  painter_.FillCirclePx(Shift(c, kLight, r * 0.5f), r * 0.22f, Light(col));
}

void FigurePainter::Blob(PointPx c, float r, const GloveMotion& m, Color col, float rim) {
  // Ball's layers on an ellipse turned to the motion; the rim keeps its width all round.
  auto oval = [&](PointPx at, float ra, float rb, Color fill) {
    points_.clear();
    for (int i = 0; i < 20; ++i) {
      const float a = static_cast<float>(i) * 2 * kPi / 20;
      const float u = std::cos(a) * ra, v = std::sin(a) * rb;
      points_.push_back({at.x + m.way.x * u - m.way.y * v, at.y + m.way.y * u + m.way.x * v});
    }
    painter_.FillPolygonPx(points_, fill);
  };
  const float ra = r * m.along, rb = r * m.across;
  oval(c, ra + rim, rb + rim, kRim);
  oval(c, ra, rb, Shade(col));
  oval(Shift(c, kLight, r * 0.16f), ra * 0.82f, rb * 0.82f, col);
  painter_.FillCirclePx(Shift(c, kLight, r * 0.5f), r * 0.22f, Light(col));
}

void FigurePainter::Ellipse(PointPx c, float rx, float ry, Color col) {
  points_.clear();
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * 2 * kPi / 24;
    points_.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
  painter_.FillPolygonPx(points_, col);
}

void FigurePainter::Glove(const Frame& f, J hand, const Figure& fig, Color shade,
                          const GloveMotion& motion) {
  const PointPx at = f.At(hand);
  if (!(fig.gloves.a > 0)) {
    Ball(at, 0.034f * f.build * f.H, Multiply(fig.skin, shade), f.rim);
    return;
  }
  // A cuff at the wrist, then the glove a little past the hand, round like the portraits'.
  const J fore = hand == J::HandR ? J::ForearmR : J::ForearmL;
  const PointPx elbow = f.At(fore);
  const float len = std::max(1.0f, std::hypot(at.x - elbow.x, at.y - elbow.y));
  const PointPx dir{(at.x - elbow.x) / len, (at.y - elbow.y) / len};
  const float r = FigureRig::kGloveRadius * f.H * std::sqrt(f.build);
  const Color g = Multiply(fig.gloves, shade);
  Shaded(Shift(at, dir, -r * 0.9f), Shift(at, dir, -r * 0.35f), r * 0.62f, r * 0.62f,
         Multiply(kWhite, shade), f.rim);
  if (std::fabs(motion.along - 1) < 0.02f && std::fabs(motion.across - 1) < 0.02f)
    Ball(at, r, g, f.rim);
  else
    Blob(at, r, motion, g, f.rim);
  // The thumb: a small bump on the glove's upper side.
  painter_.FillCirclePx(Shift(Shift(at, dir, -r * 0.25f), {dir.y, -dir.x}, r * 0.55f * f.facing),
                        r * 0.28f, Shade(g));
}

void FigurePainter::Torso(const Frame& f, const Figure& fig, const FigurePose& pose) {
  // The body in the spine's frame: waist at the hips, widest at the chest, shoulders rounded.
  const float b = f.build * pose.chest;
  const float waist = (f.side ? 0.07f : 0.085f) * f.build;
  const float chest = (f.side ? 0.085f : 0.15f) * b;
  const float front = f.side ? 0.02f * b : 0;  // side on the chest stands out to the front
  const Vector2 pts[] = {{-waist, -0.03f},        {waist + front * 0.5f, -0.03f},
                         {chest + front, 0.2f},   {chest * 0.82f + front, 0.29f},
                         {-chest * 0.82f, 0.29f}, {-chest, 0.2f}};
  PointPx px[6], outer[6], inner[6];
  PointPx mid = f.In(J::Spine, {0, 0.14f});
  for (int i = 0; i < 6; ++i) {
    px[i] = f.In(J::Spine, pts[i]);
    const float dx = px[i].x - mid.x, dy = px[i].y - mid.y;
    const float d = std::max(std::hypot(dx, dy), 1e-3f);
    outer[i] = {px[i].x + dx / d * f.rim * 1.3f, px[i].y + dy / d * f.rim * 1.3f};
    inner[i] = Shift({mid.x + dx * 0.84f, mid.y + dy * 0.84f}, kLight, 0.016f * f.H);
  }
  const Color body = fig.top.a > 0 ? fig.top : fig.skin;
  painter_.FillPolygonPx(outer, kRim);
  painter_.FillPolygonPx(px, Shade(body));
  painter_.FillPolygonPx(inner, body);
  // Shoulders: round caps over the tops of the arms, so the arm grows out of the body.
  if (!f.side)
    for (J arm : {J::UpperArmR, J::UpperArmL})
      painter_.FillCirclePx(Shift(f.At(arm), kLight, 0.004f * f.H), 0.038f * b * f.H, body);
  painter_.FillCapsulePx(f.In(J::Spine, {-chest * 0.45f, 0.235f}),
                         f.In(J::Spine, {-chest * 0.1f, 0.255f}), std::max(1.0f, 0.007f * f.H),
                         Light(body));
  if (fig.top.a > 0) return;
  // Muscle definition, in steps: chest lines, then the belly's six, then the deltoids' shadow.
  const Color line = Shade(Shade(fig.skin));
  const float w = std::max(1.0f, 0.0055f * f.H);
  const int level = std::clamp(fig.definition, 0, 3);
  if (f.side) {
    if (level >= 1)
      painter_.FillCapsulePx(f.In(J::Spine, {chest * 0.2f, 0.17f}),
                             f.In(J::Spine, {chest + front * 0.6f, 0.18f}), w, line);
    if (level >= 2)
      for (float y : {0.06f, 0.11f})
        painter_.FillCapsulePx(f.In(J::Spine, {waist * 0.55f, y}),
                               f.In(J::Spine, {waist * 0.95f, y + 0.005f}), w * 0.8f, line);
    return;
  }
  const float pec = level >= 1 ? 0.17f : 0.19f;
  painter_.FillCapsulePx(f.In(J::Spine, {-0.004f, pec}),
                         f.In(J::Spine, {-chest * 0.62f, pec - 0.012f}), w, line);
  painter_.FillCapsulePx(f.In(J::Spine, {0.004f, pec}),
                         f.In(J::Spine, {chest * 0.62f, pec - 0.012f}), w, line);
  if (level >= 1)
    painter_.FillCapsulePx(f.In(J::Spine, {0, 0.2f}), f.In(J::Spine, {0, 0.035f}), w * 0.8f, line);
  if (level >= 2)
    for (float y : {0.13f, 0.09f, 0.05f})
      for (float s : {-1.0f, 1.0f})
        painter_.FillCapsulePx(f.In(J::Spine, {s * 0.012f, y}),
                               f.In(J::Spine, {s * waist * 0.55f, y}), w * 0.7f, line);
  if (level >= 3)
    for (J arm : {J::UpperArmR, J::UpperArmL})
      painter_.FillCapsulePx(Along(f.At(arm), f.TipOf(arm), 0.2f),
                             Along(f.At(arm), f.TipOf(arm), 0.5f), w * 0.8f, line);
}

void FigurePainter::Shorts(const Frame& f, const Figure& fig) {
  const Color c = fig.shorts;
  const float waist = (f.side ? 0.078f : 0.1f) * f.build;
  // The seat in the pelvis's frame, and each leg's top half in the shorts' colour.
  const Vector2 seat[] = {{-waist, 0.035f}, {waist, 0.035f}, {waist, -0.05f}, {-waist, -0.05f}};
  PointPx px[4], outer[4];
  const PointPx mid = f.In(J::Pelvis, {0, 0});
  for (int i = 0; i < 4; ++i) {
    px[i] = f.In(J::Pelvis, seat[i]);
    const float dx = px[i].x - mid.x, dy = px[i].y - mid.y;
    const float d = std::max(std::hypot(dx, dy), 1e-3f);
    outer[i] = {px[i].x + dx / d * f.rim * 1.4f, px[i].y + dy / d * f.rim * 1.4f};
  }
  const float r = 0.05f * f.build * f.H;
  for (J thigh : {J::ThighL, J::ThighR})
    Taper(f.At(thigh), Along(f.At(thigh), f.TipOf(thigh), 0.42f), r + f.rim, r * 0.92f + f.rim,
          kRim);
  painter_.FillPolygonPx(outer, kRim);
  for (J thigh : {J::ThighL, J::ThighR})
    Taper(f.At(thigh), Along(f.At(thigh), f.TipOf(thigh), 0.42f), r, r * 0.92f, Shade(c));
  painter_.FillPolygonPx(px, Shade(c));
  for (J thigh : {J::ThighL, J::ThighR})
    Taper(Shift(f.At(thigh), kLight, r * 0.25f),
          Shift(Along(f.At(thigh), f.TipOf(thigh), 0.4f), kLight, r * 0.25f), r * 0.72f, r * 0.66f,
          c);
  // The waistband: a lighter stripe, and a white side stripe as on fight shorts.
  painter_.FillCapsulePx(f.In(J::Pelvis, {-waist * 0.92f, 0.02f}),
                         f.In(J::Pelvis, {waist * 0.92f, 0.02f}), std::max(1.5f, 0.012f * f.H),
                         Light(c));
  const float stripeX = f.side ? 0 : waist * 0.8f;
  painter_.FillCapsulePx(f.In(J::Pelvis, {stripeX, 0.0f}), f.In(J::Pelvis, {stripeX, -0.045f}),
                         std::max(1.0f, 0.006f * f.H), Light(Light(c)));
}

void FigurePainter::Grip(const Frame& f, int grip) {
  if (grip <= 0) return;
  const PointPx hr = f.At(J::HandR), hl = f.At(J::HandL);
  const float rim = f.rim;
  auto bar = [&](PointPx a, PointPx b, float r, Color c) {
    painter_.FillCapsulePx(a, b, r * f.H + rim, kRim);
    painter_.FillCapsulePx(a, b, r * f.H, c);
    painter_.FillCapsulePx(Shift(a, {0, -1}, r * f.H * 0.4f), Shift(b, {0, -1}, r * f.H * 0.4f),
                           std::max(0.8f, r * f.H * 0.35f), Light(c));
  };
  // A plate seen edge on: an upright slab centred on `at`.
  auto plate = [&](PointPx at, float half, float thick, Color c) {
    bar({at.x, at.y - half * f.H}, {at.x, at.y + half * f.H}, thick, c);
  };
  // Side on, the bar runs away from the viewer: its near end shows, a plate seen face on.
  if (f.side) {
    const PointPx at = Along(hr, hl, 0.5f);
    const float r = (grip == 1 ? 0.034f : 0.085f) * f.H;
    Ball(at, r, grip == 1 ? kIron : kPlateRed, rim);
    painter_.FillCirclePx(at, r * 0.42f, grip == 1 ? kSteel : kPlateBlue);
    painter_.FillCirclePx(at, std::max(1.0f, r * 0.16f), kSteel);
    return;
  }
  const float dx = hl.x - hr.x, dy = hl.y - hr.y;
  const float len = std::max(std::hypot(dx, dy), 1e-3f);
  const PointPx along{dx / len, dy / len};
  switch (grip) {
    case 1:  // a dumbbell in each fist, its handle across the hand
      for (PointPx h : {hr, hl}) {
        const float d = 0.05f * f.H;
        bar({h.x - d, h.y}, {h.x + d, h.y}, 0.008f, kSteel);
        plate({h.x - d, h.y}, 0.028f, 0.015f, kIron);
        plate({h.x + d, h.y}, 0.028f, 0.015f, kIron);
      }
      break;
    case 2:    // a barbell through both hands
    case 4: {  // ... or across the shoulders: the same bar, the hands at the plates' inner side, a
               // red and a blue plate at each end
      bar(Shift(hr, along, -0.2f * f.H), Shift(hl, along, 0.2f * f.H), 0.008f, kSteel);
      plate(Shift(hr, along, -0.12f * f.H), 0.085f, 0.018f, kPlateRed);
      plate(Shift(hr, along, -0.165f * f.H), 0.065f, 0.015f, kPlateBlue);
      plate(Shift(hl, along, 0.12f * f.H), 0.085f, 0.018f, kPlateRed);
      plate(Shift(hl, along, 0.165f * f.H), 0.065f, 0.015f, kPlateBlue);
      break;
    }
    case 3: {  // the cable's bar, and the cable rising from its middle to the pulley
      const PointPx mid = Along(hr, hl, 0.5f);
      painter_.FillCapsulePx(mid, {mid.x, f.feet.y - 1.45f * f.H}, std::max(1.0f, rim * 0.7f),
                             kRim);
      bar(Shift(hr, along, -0.07f * f.H), Shift(hl, along, 0.07f * f.H), 0.011f, kSteel);
      break;
    }
    default:
      break;
  }
}

}  // namespace kg::host
