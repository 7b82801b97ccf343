/*
 * Keeps a figure on an interface element dressed like a world model: each Update picks one of the
 * two models and copies its colours, hair, face and build onto the Figure beside this component,
 * never writing to the model.
 */
#include "content/MirrorFigure.h"

#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"

namespace content {

void MirrorFigure::Update() {
  auto* mine = gameObject()->GetComponent<kg::Figure>();
  // The big model wins only while it is active itself; a null or inactive one falls back to
  // `small`, whose own active state is not checked.
  kg::GameObject* shown = big && big->activeSelf() ? big : small;
  const kg::Figure* from = shown ? shown->GetComponent<kg::Figure>() : nullptr;
  if (!mine || !from) return;
  const kg::FigureView view = mine->view;
  const float facing = mine->facing, height = mine->height;
  const int order = mine->order;
  mine->skin = from->skin;
  mine->hair = from->hair;
  mine->top = from->top;
  mine->shorts = from->shorts;
  mine->gloves = from->gloves;
  mine->shoes = from->shoes;
  mine->headband = from->headband;
  mine->hairStyle = from->hairStyle;
  mine->face = from->face;
  mine->definition = from->definition;
  mine->build = from->build;
  mine->view = view, mine->facing = facing, mine->height = height, mine->order = order;
}

void MirrorFigure::Inspect(kg::FieldVisitor& v) {
  v.Field("small", small);
  v.Field("big", big);
}

}  // namespace content
