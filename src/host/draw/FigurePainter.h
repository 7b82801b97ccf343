#pragma once
// Draws a Figure: a flat, friendly character of capsule limbs, a rounded body and a round head,
// each with a dark rim, posed by the curves of its Animator's current clip (see Figure.h for
// the joints and their signs). A clip's "grip" curve puts a weight in the front view's hands:
// 1 a dumbbell in each, 2 a barbell, 3 a cable machine's bar (0 or none: empty hands).
#include <string_view>

#include "host/draw/Canvas.h"

namespace kg {
class Animator;
class Figure;
}  // namespace kg

namespace kg::host {

class Projection;
struct FigurePoint;

// The joint angles and offsets of one moment, read from an animator (or the rest pose).
struct FigurePose {
  float rootX = 0, rootY = 0, root = 0, spine = 0, chest = 1, head = 0;
  float armL = 0, armR = 0, forearmL = 0, forearmR = 0;
  float legL = 0, legR = 0, shinL = 0, shinR = 0;
  int grip = 0;
  static FigurePose From(const Animator* animator);
};

class FigurePainter {
 public:
  explicit FigurePainter(Canvas& painter) : painter_(painter) {}
  void Draw(const Projection& view, const Figure& figure);
  // The figure with its feet at `feetPx` and `heightPx` tall (target pixels), for tests.
  void DrawAt(const Figure& figure, const FigurePose& pose, PointPx feetPx, float heightPx);

 private:
  template <class ToPx>
  void DrawGrip(int grip, FigurePoint handR, FigurePoint handL, const ToPx& toPx, float H,
                float rim);
  Canvas& painter_;
};

}  // namespace kg::host
