/*
 * Hands the fields of a figure to a visitor, each under a fixed name. The view travels as an int:
 * 0 reads back as Front and any other value as Side.
 */
#include "platform/scene/Figure.h"

namespace kg {

void Figure::Inspect(FieldVisitor& v) {
  int w = static_cast<int>(view);
  v.Enum("view", w, w == 0 ? "Front" : "Side");
  view = w == 0 ? FigureView::Front : FigureView::Side;
  v.Field("height", height);
  v.Field("build", build);
  v.Field("facing", facing);
  v.Field("skin", skin);
  v.Field("hair", hair);
  v.Field("top", top);
  v.Field("shorts", shorts);
  v.Field("gloves", gloves);
  v.Field("shoes", shoes);
  v.Field("hairStyle", hairStyle);
  v.Field("face", face);
  v.Field("headband", headband);
  v.Field("definition", definition);
  v.Field("order", order);
}

}  // namespace kg
