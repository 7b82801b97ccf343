// FigurePainter's head: neck and ears, the head, hair, headband and the face's expression, each
// a part picture in the head's frame, after the intro portraits (a big round head with a thick
// outline, dot eyes with a glint, brows that carry the mood, a shadowed cheek on the side away
// from the light). The file name keeps to the pattern of painter sources that both hosts build.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "host/draw/FigurePainter.h"
#include "platform/scene/Figure.h"

namespace kg::host {

using J = content::FigureRig::Joint;
using content::RigFace;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kAsDrawn = Color::white();  // ink alone takes no colour

const char* FaceName(RigFace face) {
  switch (face) {
    case RigFace::Effort:
      return "effort";
    case RigFace::Hurt:
      return "hurt";
    case RigFace::Out:
      return "out";
    case RigFace::Joy:
      return "joy";
    case RigFace::Down:
      return "down";
    default:
      return "calm";
  }
}

}  // namespace

void FigurePainter::HeadAndFace(const Frame& f, const Figure& fig, const FigurePose& pose,
                                double seconds, float trailTurn) {
  const char* view = f.side ? "side" : "front";
  const float r = content::FigureRig::kHeadRadius;  // figure heights
  const float rPx = r * f.H;
  // A point of the face in head radii: x towards the facing side (or the figure's left, seen
  // from the front), y up from the head's centre.
  auto u = [&](float x, float y) {
    return f.In(J::Head, {x * r, content::FigureRig::kNeck + y * r});
  };
  std::array<char, 48> name{};
  auto named = [&](const char* pattern, auto... args) {
    std::snprintf(name.data(), name.size(), pattern, args...);
    return std::string_view(name.data());
  };
  // The front view's pieces are even, so they may turn their shadow side from the light; side
  // on, the face looks the way he faces.
  const PartPlace head = JointPlace(f, J::Head, 1, !f.side);
  const PartPlace face = JointPlace(f, J::Head, 1, false);
  Piece(named("neck_%s", view), fig.skin, head);
  Piece(named("head_%s", f.Lit()), fig.skin, head);

  // Hair with some body lags the head's turns for a moment and swings back: the follow-through
  // of a blow or a fall.
  const float lag = std::clamp(-trailTurn * 0.3f, -9.0f, 9.0f);
  const PartPlace hair = head.TurnedAbout(u(0, -0.2f), lag);
  switch (fig.hairStyle) {
    case 2:  // shaved: stubble in the hair's colour, no volume
      Piece(named("hair2_%s", f.Lit()), Color::Lerp(fig.skin, fig.hair, 0.45f), head);
      break;
    case 3:  // mohawk: shaved sides, a crest over the middle
      Piece(named("hair2_%s", f.Lit()), Color::Lerp(fig.skin, fig.hair, 0.35f), head);
      Piece(named("hair3_%s", f.Lit()), fig.hair, hair);
      break;
    default:
      Piece(named("hair%d_%s", std::clamp(fig.hairStyle, 0, 4), f.Lit()), fig.hair, hair);
      break;
  }

  // The headband across the forehead, its tails trailing the head's last motion.
  if (fig.headband.a > 0) {
    const float swing = std::clamp(trailTurn * 0.9f, -40.0f, 40.0f) * kPi / 180;
    const PointPx knot = f.side ? u(-0.95f, 0.36f) : u(0.95f, 0.3f);
    auto tail = [&](float angle, float len) {
      const float a = angle + swing;
      const float dir = f.side ? -1.0f : 1.0f;
      const PointPx end = {knot.x + std::cos(a) * len * rPx * dir * f.facing,
                           knot.y + std::sin(a) * len * rPx};
      LimbPart(f, "headband_tail", knot, end, 78, 1, fig.headband);
    };
    tail(0.5f, 0.9f);
    tail(1.0f, 0.75f);
    Piece(named("headband_%s", view), fig.headband, face);
  }

  // The face: eyes, brows and mouth by the expression, with a blink every few seconds.
  const auto expression = static_cast<RigFace>(std::clamp(pose.face, 0, 5));
  const double period = 3.7 + 0.3 * (fig.order & 3);
  const double phase = std::fmod(seconds + fig.build * 1.3, period);
  const bool blink = phase < 0.13 && (expression == RigFace::Calm || expression == RigFace::Down);
  const bool stern = fig.face == 1 || fig.face == 2;
  if (fig.face == 3) Piece(named("beard_%s", view), fig.hair, face);  // round the jaw
  Piece(named("face_%s%s%s_%s", FaceName(expression), blink ? "_blink" : "", stern ? "_stern" : "",
              view),
        kAsDrawn, face);
  if (fig.face == 2) Piece(named("scar_%s", view), kAsDrawn, face);  // through the far brow
}

}  // namespace kg::host
