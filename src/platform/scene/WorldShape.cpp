/*
 * Passes the fields of a shape to a visitor, with both enums converted to ints and back around the
 * call.
 */
#include "platform/scene/WorldShape.h"

namespace kg {

namespace {
// Indexed by enum value, so both tables must follow the order of the enumerators in ShapeKind and
// ShapeFacing.
constexpr std::string_view kKinds[] = {"Box", "RoundedBox", "Ellipse"};
constexpr std::string_view kFacings[] = {"Camera", "Plane"};
}  // namespace

void WorldShape::Inspect(FieldVisitor& v) {
  int kind = static_cast<int>(shape);
  v.Enum("shape", kind, kKinds[kind]);
  shape = static_cast<ShapeKind>(kind);
  int face = static_cast<int>(facing);
  v.Enum("facing", face, kFacings[face]);
  facing = static_cast<ShapeFacing>(face);
  v.Field("color", color);
  v.Field("sprite", sprite);
  v.Field("size", size);
  v.Field("offset", offset);
  v.Field("order", order);
}

}  // namespace kg
