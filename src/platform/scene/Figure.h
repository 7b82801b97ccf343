#pragma once
// The look of a character for the window host and the screenshots: an articulated flat figure
// standing at the object's position (feet there, head up), always facing the view, posed by the
// animation clips of the Animator on its own object or on the nearest ancestor that has one.
//
// Pose curves a clip may carry (degrees unless noted; a curve the clip lacks holds 0, or 1 for
// scales). Angles turn counter-clockwise as drawn for `facing` +1; `facing` -1 mirrors the whole
// figure, so one clip serves both corners of a ring.
//   root.x, root.y       offset of the whole figure, in figure heights (a step, a jump)
//   root.rotation        the whole figure about its feet (90: lying on its back, knocked out)
//   spine.rotation       the upper body about the hips (lean, crunch, twist)
//   chest.scale          breathing and flexing (1: at rest)
//   head.rotation        the head about the neck
//   armL.rotation, armR.rotation      upper arm at the shoulder (0: hanging down)
//   forearmL.rotation, forearmR.rotation  forearm at the elbow, relative to the upper arm
//   legL.rotation, legR.rotation      thigh at the hip (0: straight down)
//   shinL.rotation, shinR.rotation    shin at the knee, relative to the thigh
// In the Front view the figure's right limbs are on the viewer's left; in the Side view the
// right limbs are the near ones and "forward" (positive arm and leg angles) points to `facing`.
#include "platform/base/FieldVisitor.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace kg {

enum class FigureView { Front, Side };

class Figure : public Component {
  KG_COMPONENT(Figure)
 public:
  FigureView view = FigureView::Front;
  float height = 1.9f;  // world units standing, before the object's lossy scale; > 0
  float build = 1;      // girth of body and limbs: 0.8 slim ... 1.6 heavy
  float facing = 1;     // +1 or -1, see above
  Color skin{0.96f, 0.76f, 0.6f};
  Color hair{0.25f, 0.16f, 0.1f};
  Color top = Color::clear();  // shirt; clear: bare chest
  Color shorts{0.2f, 0.45f, 0.9f};
  Color gloves = Color::clear();  // clear: bare hands
  Color shoes{0.15f, 0.15f, 0.2f};
  // Who he is at a glance, beside the colours: 0 short crop, 1 spiky, 2 shaved, 3 mohawk,
  // 4 curly top; 0 friendly face, 1 stern brows, 2 a scar over the brow, 3 a beard.
  int hairStyle = 0;
  int face = 0;
  Color headband = Color::clear();  // clear: none
  int definition = 0;               // muscle definition, 0 (none) ... 3 (a champion's)
  int order = 0;                    // as WorldShape::order

  void Inspect(FieldVisitor& v) override;
};

}  // namespace kg
