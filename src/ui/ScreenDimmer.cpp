#include "ui/ScreenDimmer.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"
#include "ui/PopupView.h"

void ScreenDimmer::Update() {
  if (!dim) return;
  kg::GameObject* layer = dim->gameObject();
  // The top popup is the one drawn last among those up beside the one shown last: a popup comes
  // up last (PopupView), and an order set on purpose afterwards is kept.
  const auto shown = PopupView::Shown();
  PopupView* top = shown.empty() ? nullptr : shown.back();
  if (top) {
    const kg::GameObject* parent = top->gameObject()->parent();
    for (PopupView* p : shown)
      if (p->gameObject()->parent() == parent &&
          p->gameObject()->GetSiblingIndex() > top->gameObject()->GetSiblingIndex())
        top = p;
    kg::GameObject* popup = top->gameObject();
    if (layer->parent() != popup->parent()) layer->SetParent(popup->parent());
    if (layer->GetSiblingIndex() + 1 != popup->GetSiblingIndex()) {
      layer->SetAsLastSibling();
      popup->SetAsLastSibling();
    }
  }
  if (!top && !layer->activeSelf()) return;  // nothing up, nothing fading
  const float step = kg::Time::unscaledDeltaTime() / kFadeSeconds * kAlpha;
  float a = dim->color.a;
  a = top ? std::min(kAlpha, a + step) : std::max(0.0f, a - step);
  dim->color.a = a;
  // Fading out it no longer takes the taps: the popup is gone, the game is back.
  dim->raycastTarget = top != nullptr;
  layer->SetActive(a > 0);
}

void ScreenDimmer::Inspect(kg::FieldVisitor& v) {
  v.Field("dim", dim);
}
