#pragma once
// The look of a world object for the window host and the screenshots: a flat, coloured shape
// (or one of the project's sprites) at the object's position, seen through the main camera.
// An object without a WorldShape (or a Figure) is not drawn; several parts of one prop are
// children with a shape each.
#include <string>

#include "platform/base/FieldVisitor.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace kg {

enum class ShapeKind { Box, RoundedBox, Ellipse };
enum class ShapeFacing {
  Camera,  // a card that always faces the view: props, machines, effects
  Plane,   // lies in the object's local x-y plane and turns with it: floors, walls, mats
};

class WorldShape : public Component {
  KG_COMPONENT(WorldShape)
 public:
  ShapeKind shape = ShapeKind::RoundedBox;
  ShapeFacing facing = ShapeFacing::Camera;
  Color color = Color::white();  // multiplies the sprite; alpha 0 hides the shape
  std::string sprite;            // assets/sprites/NAME.svg drawn in the box; empty: the shape only
  Vector2 size{1, 1};            // world units, times the object's lossy scale
  Vector2 offset{0, 0};          // centre from the object's position, local x right, y up
  // Lower draws first; within one order, farther shapes draw first.
  int order = 0;

  void Inspect(FieldVisitor& v) override;
};

}  // namespace kg
