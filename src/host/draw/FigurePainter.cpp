#include "host/draw/FigurePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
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
  const Color far{0.84f, 0.84f, 0.88f, 1}, near = kWhite;
  parts_.SetHeight(H);
  // The shin first: the thigh's round end over its top reads as the knee.
  auto leg = [&](J thigh, J shin, J foot, Color shade) {
    const Color skin = Multiply(fig.skin, shade);
    LimbPart(f, "shin", f.At(shin), f.At(foot), 240, f.build, skin);
    LimbPart(f, "thigh", f.At(thigh), f.At(shin), 250, f.build, skin);
    // The shoe from the ankle forward, its sole turned to the floor.
    LimbPart(f, "shoe", f.At(foot), f.TipOf(foot), 50, 1, Multiply(fig.shoes, shade));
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
  // Definition's last step shows on the upper arms too.
  const bool deltoid = fig.top.a <= 0 && fig.definition >= 3 && !side;
  auto arm = [&](J upper, J fore, J hand, Color shade) {
    const Color skin = Multiply(fig.skin, shade);
    LimbPart(f, "upperarm", f.At(upper), f.At(fore), 170, f.build, skin,
             deltoid ? "upperarm_def" : "");
    LimbPart(f, "forearm", f.At(fore), f.At(hand), 160, f.build, skin);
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

void FigurePainter::Piece(std::string_view key, Color tint, const PartPlace& at,
                          std::string_view inkKey) {
  const FigurePiece* piece = parts_.Find(key);
  if (!piece) return;
  parts_.Draw(*piece, tint, at, inkKey.empty() ? nullptr : parts_.Find(inkKey));
}

void FigurePainter::LimbPart(const Frame& f, std::string_view key, PointPx a, PointPx b,
                             float length, float width, Color tint, std::string_view inkKey) {
  const float unit = f.H / 1000;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::hypot(dx, dy);
  // A limb pointing at the viewer keeps a stub of itself rather than vanishing.
  const PointPx dir = len > 0.5f ? PointPx{dx / len, dy / len} : PointPx{0, 1};
  const float along = std::max(len, 0.3f * length * unit) / length;
  PointPx across{-dir.y * unit * width, dir.x * unit * width};
  // The part's shadow side is its +x: turned away from the light.
  if (across.x * kLight.x + across.y * kLight.y > 0) across = {-across.x, -across.y};
  Piece(key, tint, {a, across, {dir.x * along, dir.y * along}}, inkKey);
}

PartPlace FigurePainter::JointPlace(const Frame& f, J j, float widthScale, bool mirror) const {
  const PointPx o = f.In(j, {0, 0}), x = f.In(j, {0.001f, 0}), y = f.In(j, {0, 0.001f});
  PointPx ax{(x.x - o.x) * widthScale, (x.y - o.y) * widthScale};
  if (mirror && ax.x * kLight.x + ax.y * kLight.y > 0) ax = {-ax.x, -ax.y};
  // Part units run down; the joint's y runs up.
  return {o, ax, {o.x - y.x, o.y - y.y}};
}

void FigurePainter::Ball(PointPx c, float r, Color col, float rim) {
  painter_.FillCirclePx(c, r + rim, kRim);
  painter_.FillCirclePx(c, r, Shade(col));
  painter_.FillCirclePx(Shift(c, kLight, r * 0.16f), r * 0.82f, col);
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
  const float unit = f.H / 1000;
  if (!(fig.gloves.a > 0)) {
    const float s = unit * f.build;
    Piece("hand", Multiply(fig.skin, shade), {at, {s, 0}, {0, s}});
    return;
  }
  // The cuff at the wrist and the thumb on the glove's upper side follow the forearm; the
  // glove itself stays lit from the upper left, squashed and stretched by its motion.
  const J fore = hand == J::HandR ? J::ForearmR : J::ForearmL;
  const PointPx elbow = f.At(fore);
  const float len = std::max(1.0f, std::hypot(at.x - elbow.x, at.y - elbow.y));
  const PointPx dir{(at.x - elbow.x) / len, (at.y - elbow.y) / len};
  const float s = unit * std::sqrt(f.build);
  const PartPlace cuffAt{at, {dir.y * s * f.facing, -dir.x * s * f.facing}, {dir.x * s, dir.y * s}};
  Piece("glove_cuff", kWhite, cuffAt);
  const PointPx w = motion.way, p{-w.y, w.x};
  const float ga = motion.along * s, gc = motion.across * s;
  const PartPlace ballAt{at,
                         {ga * w.x * w.x + gc * p.x * p.x, ga * w.x * w.y + gc * p.x * p.y},
                         {ga * w.x * w.y + gc * p.x * p.y, ga * w.y * w.y + gc * p.y * p.y}};
  Piece("glove", Multiply(fig.gloves, shade), ballAt);
  Piece("glove_thumb", kWhite, cuffAt);
}

void FigurePainter::Torso(const Frame& f, const Figure& fig, const FigurePose& pose) {
  // A shirt hides the definition; bare, the steps show: chest lines, the belly's six, then the
  // deltoids (on the arms).
  const bool shirt = fig.top.a > 0;
  const char* view = f.Lit();
  std::array<char, 32> ink{};
  std::snprintf(ink.data(), ink.size(), "torso_%s_def%d", view, std::clamp(fig.definition, 0, 3));
  std::array<char, 32> key{};
  std::snprintf(key.data(), key.size(), "torso_%s", view);
  Piece(key.data(), shirt ? fig.top : fig.skin,
        JointPlace(f, J::Spine, f.build * pose.chest, !f.side), shirt ? "" : ink.data());
}

void FigurePainter::Shorts(const Frame& f, const Figure& fig) {
  // Each leg's top first, so a leg kicked out of the seat still wears its shorts.
  for (J thigh : {J::ThighL, J::ThighR}) {
    const J shin = thigh == J::ThighL ? J::ShinL : J::ShinR;
    LimbPart(f, "shorts_leg", f.At(thigh), f.At(shin), 250, f.build, fig.shorts);
  }
  std::array<char, 24> key{};
  std::snprintf(key.data(), key.size(), "shorts_%s", f.Lit());
  Piece(key.data(), fig.shorts, JointPlace(f, J::Pelvis, f.build, !f.side));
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
