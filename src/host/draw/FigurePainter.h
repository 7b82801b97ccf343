#pragma once
// Draws a Figure in the style of the intro portraits: every part has a thick dark outline, its
// own colour with a shadow side away from the light (upper left) and a highlight towards it,
// and the figure stands on a soft contact shadow. The parts are pictures (FigureParts.h), each
// laid along its bone and turned so its shadow side is away from the light. The rig
// (content/FigureRig.h) places the parts from the curves of its Animator's current clip (see
// Figure.h for the joints and their signs); the painter adds what no clip carries: breathing, a
// blink every few seconds, and the headband's tails trailing the head's motion.
//
// Curves beside the joints: "grip" puts a weight in the hands (1 a dumbbell in each, 2 a
// barbell, 3 a cable machine's bar; 0 or none: empty), "face" picks the expression (RigFace),
// "view.side" draws him side on for that moment (the weights then seen end on).
#include <initializer_list>
#include <string_view>
#include <vector>

#include "content/FigureRig.h"
#include "host/draw/Canvas.h"
#include "host/draw/FigureParts.h"

namespace kg {
class Animator;
class Figure;
}  // namespace kg

namespace kg::host {

class Projection;
class SpriteCache;

// The joint values of one moment, read from an animator (or the rest pose).
using FigurePose = content::RigPose;
FigurePose PoseOf(const Animator* animator);

class FigurePainter {
 public:
  FigurePainter(Canvas& painter, SpriteCache& sprites)
      : painter_(painter), parts_(painter, sprites) {}
  void Draw(const Projection& view, const Figure& figure);
  // The figure with its feet at `feetPx` and `heightPx` tall (target pixels). `seconds` drives
  // breathing and blinking; `trail` is the pose a moment ago, for follow-through, and `halfway`
  // the pose half that moment ago, for the gloves' squash and stretch (each may be null; the
  // second counts only with the first).
  void DrawAt(const Figure& figure, const FigurePose& pose, PointPx feetPx, float heightPx,
              double seconds = 0, const FigurePose* trail = nullptr,
              const FigurePose* halfway = nullptr);

 private:
  // Figure space to target pixels, and the figure's sizes in pixels.
  struct Frame {
    PointPx feet;
    float H, facing, rim, build;
    bool side;
    const content::FigureRig* rig;
    // The view's name for the shaded pieces: side on, which way the light falls on him.
    const char* Lit() const { return !side ? "front" : facing < 0 ? "sideleft" : "side"; }
    PointPx Px(Vector2 p) const { return {feet.x + p.x * facing * H, feet.y - p.y * H}; }
    PointPx At(content::FigureRig::Joint j) const { return Px(rig->Pivot(j)); }
    PointPx TipOf(content::FigureRig::Joint j) const { return Px(rig->Tip(j)); }
    // A point in a joint's frame (figure heights), e.g. a feature of the face.
    PointPx In(content::FigureRig::Joint j, Vector2 local) const {
      return Px(rig->skeleton().ToWorld(j, local));
    }
  };
  // A limb's piece from joint `a` to `b` (pixels) of `length` part units when straight, as wide
  // as `width` times the figure's part unit.
  void LimbPart(const Frame& f, std::string_view key, PointPx a, PointPx b, float length,
                float width, Color tint, std::string_view inkKey = {});
  // A piece in a joint's frame (head, spine, pelvis): part units along the joint's x (times
  // `widthScale`) and down its y; `mirror` lets a front view turn its shadow side away from
  // the light.
  PartPlace JointPlace(const Frame& f, content::FigureRig::Joint j, float widthScale,
                       bool mirror) const;
  void Piece(std::string_view key, Color tint, const PartPlace& at, std::string_view inkKey = {});
  void Torso(const Frame& f, const Figure& fig, const FigurePose& pose);
  void Shorts(const Frame& f, const Figure& fig);
  void HeadAndFace(const Frame& f, const Figure& fig, const FigurePose& pose, double seconds,
                   float trailTurn);
  // How a glove deforms this moment: `way` a unit direction in pixels, `along` its length
  // and `across` its width as fractions of round (1, 1: a ball).
  struct GloveMotion {
    PointPx way{1, 0};
    float along = 1, across = 1;
  };
  void Glove(const Frame& f, content::FigureRig::Joint hand, const Figure& fig, Color shade,
             const GloveMotion& motion);
  void Grip(const Frame& f, int grip);
  void ContactShadow(const Frame& f, const Figure& fig);

  // Shading helpers for the props in the hands, pixel space.
  void Ball(PointPx c, float r, Color col, float rim);
  void Ellipse(PointPx c, float rx, float ry, Color col);

  Canvas& painter_;
  FigureParts parts_;
  content::FigureRig rig_;
  std::vector<PointPx> points_;
};

}  // namespace kg::host
