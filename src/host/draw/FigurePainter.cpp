#include "host/draw/FigurePainter.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "host/draw/WorldPainter.h"
#include "platform/motion/Animator.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"

namespace kg::host {

namespace {

constexpr Color kRim{0.13f, 0.11f, 0.16f, 1};
constexpr Color kSteel{0.75f, 0.78f, 0.83f, 1};
constexpr Color kIron{0.23f, 0.25f, 0.33f, 1};
constexpr Color kPlateRed{0.94f, 0.27f, 0.27f, 1};
constexpr Color kPlateBlue{0.3f, 0.76f, 1.0f, 1};

float Rad(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace

// A point of the figure's own space: figure heights, feet at the origin, y up.
struct FigurePoint {
  float x, y;
};

namespace {

using P = FigurePoint;

P Add(P a, P b) {
  return {a.x + b.x, a.y + b.y};
}
// Rotates `p` counter-clockwise by `degrees` about `about`.
P Turn(P p, P about, float degrees) {
  const float c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
  const float x = p.x - about.x, y = p.y - about.y;
  return {about.x + x * c - y * s, about.y + x * s + y * c};
}
// The end of a limb of length `len` from `from`, hanging at `degrees` from straight down.
P Hang(P from, float len, float degrees) {
  return {from.x + std::sin(Rad(degrees)) * len, from.y - std::cos(Rad(degrees)) * len};
}

const Animator* AnimatorOf(const Figure& f) {
  for (const GameObject* o = f.gameObject(); o; o = o->parent())
    if (auto* a = o->GetComponent<Animator>(); a && a->enabled()) return a;
  return nullptr;
}

}  // namespace

FigurePose FigurePose::From(const Animator* a) {
  FigurePose p;
  if (!a) return p;
  auto get = [a](std::string_view name, float& out) {
    if (auto v = a->Sample(name)) out = *v;
  };
  get("root.x", p.rootX);
  get("root.y", p.rootY);
  get("root.rotation", p.root);
  get("spine.rotation", p.spine);
  get("chest.scale", p.chest);
  get("head.rotation", p.head);
  get("armL.rotation", p.armL);
  get("armR.rotation", p.armR);
  get("forearmL.rotation", p.forearmL);
  get("forearmR.rotation", p.forearmR);
  get("legL.rotation", p.legL);
  get("legR.rotation", p.legR);
  get("shinL.rotation", p.shinL);
  get("shinR.rotation", p.shinR);
  if (auto g = a->Sample("grip")) p.grip = static_cast<int>(std::lround(*g));
  return p;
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
  DrawAt(figure, FigurePose::From(AnimatorOf(figure)), pa, heightPx);
}

void FigurePainter::DrawAt(const Figure& f, const FigurePose& pose, PointPx feetPx, float H) {
  const bool side = f.view == FigureView::Side;
  const float facing = f.facing < 0 ? -1.0f : 1.0f;
  const float build = std::clamp(f.build, 0.5f, 2.0f);
  const float rim = std::max(1.0f, H * 0.012f);

  // Local space: figure heights, feet at the origin, y up, facing +x.
  const P feet{pose.rootX, pose.rootY};
  auto toPx = [&](P p) {
    const P q = Turn(Add(p, feet), feet, pose.root);
    return PointPx{feetPx.x + q.x * facing * H, feetPx.y - q.y * H};
  };
  auto limb = [&](P a, P b, float radius, Color c) {
    painter_.FillCapsulePx(toPx(a), toPx(b), radius * H + rim, kRim);
    painter_.FillCapsulePx(toPx(a), toPx(b), radius * H, c);
  };
  // Segments of one limb: every rim first, then every fill, so a knee or an elbow shows no seam.
  struct Seg {
    P a, b;
    float r;
    Color c;
  };
  auto chain = [&](std::initializer_list<Seg> segs) {
    for (const Seg& g : segs) painter_.FillCapsulePx(toPx(g.a), toPx(g.b), g.r * H + rim, kRim);
    for (const Seg& g : segs) painter_.FillCapsulePx(toPx(g.a), toPx(g.b), g.r * H, g.c);
  };
  auto ball = [&](P c, float radius, Color col) {
    painter_.FillCirclePx(toPx(c), radius * H + rim, kRim);
    painter_.FillCirclePx(toPx(c), radius * H, col);
  };

  const P hip{0, 0.5f};
  const float limbR = 0.03f * build;
  const float thighLen = 0.25f, shinLen = 0.24f, upperLen = 0.17f, foreLen = 0.16f;
  const float hipX = side ? 0.0f : 0.055f * build;
  const float shoulderX = (side ? 0.02f : 0.135f) * build * pose.chest;

  // Legs: thigh from the hip, shin from the knee, a shoe at the foot.
  auto leg = [&](float x, float thigh, float shin, Color shade) {
    const P top{hip.x + x, hip.y};
    const P knee = Hang(top, thighLen, thigh);
    const P foot = Hang(knee, shinLen, thigh + shin);
    const P toe{foot.x + (side ? 0.04f : (x < 0 ? -0.02f : 0.02f)), foot.y - 0.005f};
    chain({{top, knee, limbR * 1.3f, Multiply(f.skin, shade)},
           {knee, foot, limbR * 1.05f, Multiply(f.skin, shade)},
           {foot, toe, 0.026f, Multiply(f.shoes, shade)}});
  };
  // Arms hang from the shoulders, which turn with the spine.
  auto arm = [&](P shoulder, float upper, float fore, Color shade) {
    const float base = pose.spine;
    const P elbow = Hang(shoulder, upperLen, upper + base);
    const P hand = Hang(elbow, foreLen, upper + fore + base);
    chain({{shoulder, elbow, limbR * 1.15f, Multiply(f.skin, shade)},
           {elbow, hand, limbR * 0.95f, Multiply(f.skin, shade)}});
    if (f.gloves.a > 0)
      ball(hand, 0.048f, Multiply(f.gloves, shade));
    else
      ball(hand, limbR * 1.05f, Multiply(f.skin, shade));
    return hand;
  };

  const Color far{0.82f, 0.82f, 0.86f, 1}, nearShade = Color::white();
  const P neck = Turn({0, 0.8f}, hip, pose.spine);
  const P shoulderL = Turn({shoulderX, 0.77f}, hip, pose.spine);
  const P shoulderR = Turn({-shoulderX, 0.77f}, hip, pose.spine);

  // Back to front. Side view: the right limbs are near (drawn last), the left ones far.
  if (side) {
    arm(Turn({0.02f, 0.77f}, hip, pose.spine), pose.armL, pose.forearmL, far);
    leg(0.02f, pose.legL, pose.shinL, far);
    leg(-0.01f, pose.legR, pose.shinR, nearShade);
  } else {
    leg(-hipX, pose.legR, pose.shinR, nearShade);
    leg(hipX, pose.legL, pose.shinL, nearShade);
  }

  // The body: a rounded wedge from the hips to the shoulders, wider at the chest.
  {
    const float waist = (side ? 0.07f : 0.085f) * build;
    const float chest = (side ? 0.085f : 0.15f) * build * pose.chest;
    const P pts[] = {{-waist, 0.47f},      {waist, 0.47f},        {chest, 0.72f},
                     {chest * 0.8f, 0.8f}, {-chest * 0.8f, 0.8f}, {-chest, 0.72f}};
    PointPx outer[6], inner[6];
    const P mid = Turn({0, 0.64f}, hip, pose.spine);
    const PointPx c = toPx(mid);
    for (int i = 0; i < 6; ++i) {
      inner[i] = toPx(Turn(pts[i], hip, pose.spine));
      const float dx = inner[i].x - c.x, dy = inner[i].y - c.y;
      const float d = std::max(std::hypot(dx, dy), 1e-3f);
      outer[i] = {inner[i].x + dx / d * rim * 1.4f, inner[i].y + dy / d * rim * 1.4f};
    }
    painter_.FillPolygonPx(outer, kRim);
    painter_.FillPolygonPx(inner, f.top.a > 0 ? f.top : f.skin);
    if (f.top.a <= 0 && !side) {
      // A hint of the chest and belly, for a bare-chested trainer.
      const Color line = Darker(f.skin, 0.18f);
      painter_.FillCapsulePx(toPx(Turn({-0.005f, 0.705f}, hip, pose.spine)),
                             toPx(Turn({-chest * 0.55f, 0.69f}, hip, pose.spine)), rim * 0.6f,
                             line);
      painter_.FillCapsulePx(toPx(Turn({0.005f, 0.705f}, hip, pose.spine)),
                             toPx(Turn({chest * 0.55f, 0.69f}, hip, pose.spine)), rim * 0.6f, line);
    }
    // Shorts over the hips and the tops of the thighs.
    const float sw = waist * 1.15f + (side ? 0.0f : 0.02f);
    const P sp[] = {{-sw, 0.4f}, {sw, 0.4f}, {sw, 0.53f}, {-sw, 0.53f}};
    PointPx shorts[4], shortsRim[4];
    for (int i = 0; i < 4; ++i) {
      const P q = Turn(sp[i], hip, pose.spine * 0.3f);
      shorts[i] = toPx(q);
      shortsRim[i] = toPx(
          {q.x * 1.12f + (q.x < 0 ? -0.004f : 0.004f), q.y + (q.y < 0.45f ? -0.008f : 0.008f)});
    }
    painter_.FillPolygonPx(shortsRim, kRim);
    painter_.FillPolygonPx(shorts, f.shorts);
  }

  // Head: a round face with hair on top, eyes and a smile, turned by the neck.
  {
    const P headC = Turn(Add(neck, {0, 0.1f}), neck, pose.head);
    const float r = 0.085f;
    limb(neck, Add(neck, {0, 0.04f}), 0.035f, f.skin);
    ball(headC, r, f.skin);
    // Hair: a cap over the top of the head.
    const PointPx c = toPx(headC);
    const float rp = r * H;
    std::vector<PointPx> cap;
    const float turn = pose.head + pose.root;
    for (int i = 0; i <= 16; ++i) {
      const float a = Rad(turn * facing) +
                      std::numbers::pi_v<float> * (static_cast<float>(i) / 16.0f) +
                      (side ? 0.25f * facing : 0.0f);
      cap.push_back({c.x + std::cos(a) * rp * 1.02f, c.y - std::sin(a) * rp * 1.02f});
    }
    painter_.FillPolygonPx(cap, f.hair);
    const float eyeY = -0.01f;
    auto facePoint = [&](float x, float y) { return toPx(Turn(Add(headC, {x, y}), headC, 0)); };
    const float eyeR = std::max(1.0f, 0.011f * H);
    if (side) {
      painter_.FillCirclePx(facePoint(0.045f, eyeY), eyeR, kRim);
      painter_.FillCapsulePx(facePoint(0.03f, -0.045f), facePoint(0.06f, -0.04f), eyeR * 0.6f,
                             kRim);
    } else {
      painter_.FillCirclePx(facePoint(-0.03f, eyeY), eyeR, kRim);
      painter_.FillCirclePx(facePoint(0.03f, eyeY), eyeR, kRim);
      painter_.FillCapsulePx(facePoint(-0.025f, -0.04f), facePoint(0.0f, -0.05f), eyeR * 0.6f,
                             kRim);
      painter_.FillCapsulePx(facePoint(0.0f, -0.05f), facePoint(0.025f, -0.04f), eyeR * 0.6f, kRim);
    }
  }

  if (side) {
    arm(shoulderR, pose.armR, pose.forearmR, nearShade);
  } else {
    const P handR = arm(shoulderR, pose.armR, pose.forearmR, nearShade);
    const P handL = arm(shoulderL, pose.armL, pose.forearmL, nearShade);
    DrawGrip(pose.grip, handR, handL, toPx, H, rim);
  }
}

template <class ToPx>
void FigurePainter::DrawGrip(int grip, P handR, P handL, const ToPx& toPx, float H, float rim) {
  if (grip <= 0) return;
  auto bar = [&](P a, P b, float r, Color c) {
    painter_.FillCapsulePx(toPx(a), toPx(b), r * H + rim, kRim);
    painter_.FillCapsulePx(toPx(a), toPx(b), r * H, c);
  };
  // A plate seen edge on: an upright slab centred on `at`.
  auto plate = [&](P at, float half, float thick, Color c) {
    bar({at.x, at.y - half}, {at.x, at.y + half}, thick, c);
  };
  const float dx = handL.x - handR.x, dy = handL.y - handR.y;
  const float len = std::max(std::hypot(dx, dy), 1e-4f);
  const P along{dx / len, dy / len};
  auto past = [&](P from, float by) { return P{from.x + along.x * by, from.y + along.y * by}; };
  switch (grip) {
    case 1:  // a dumbbell in each hand, held across
      for (P hand : {handR, handL}) {
        bar({hand.x - 0.06f, hand.y}, {hand.x + 0.06f, hand.y}, 0.009f, kSteel);
        plate({hand.x - 0.055f, hand.y}, 0.03f, 0.016f, kIron);
        plate({hand.x + 0.055f, hand.y}, 0.03f, 0.016f, kIron);
      }
      break;
    case 2: {  // a barbell through both hands, a red and a blue plate at each end
      const P endR = past(handR, -0.2f), endL = past(handL, 0.2f);
      bar(endR, endL, 0.009f, kSteel);
      plate(past(handR, -0.13f), 0.085f, 0.018f, kPlateRed);
      plate(past(handR, -0.17f), 0.065f, 0.016f, kPlateBlue);
      plate(past(handL, 0.13f), 0.085f, 0.018f, kPlateRed);
      plate(past(handL, 0.17f), 0.065f, 0.016f, kPlateBlue);
      break;
    }
    case 3: {  // the cable's bar, and the cable rising from its middle to the pulley
      const P mid{(handR.x + handL.x) * 0.5f, (handR.y + handL.y) * 0.5f};
      painter_.FillCapsulePx(toPx(mid), toPx({mid.x, 1.4f}), std::max(1.0f, rim * 0.8f), kRim);
      bar(past(handR, -0.07f), past(handL, 0.07f), 0.011f, kSteel);
      break;
    }
    default:
      break;
  }
}

}  // namespace kg::host
