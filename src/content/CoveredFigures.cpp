/*
 * Each update derives one visibility flag from the cover and applies it to the listed figures.
 */
#include "content/CoveredFigures.h"

#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"

namespace content {

void CoveredFigures::Update() {
  // A null cover counts as not covering, so figures stay enabled.
  const bool shown = !(cover && cover->activeInHierarchy());
  for (kg::Figure* f : figures)
    if (f && f->enabled() != shown) f->SetEnabled(shown);
}

void CoveredFigures::Inspect(kg::FieldVisitor& v) {
  v.Field("cover", cover);
}

}  // namespace content
