#include "ui/PopupView.h"

#include <algorithm>
#include <vector>

#include "platform/motion/Tween.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace {

std::vector<PopupView*>& ShownList() {
  static std::vector<PopupView*> shown;
  return shown;
}

void Forget(PopupView* p) {
  auto& shown = ShownList();
  shown.erase(std::remove(shown.begin(), shown.end(), p), shown.end());
}

// The dialog's look as it was, for a moment, without anything a finger could press.
void MakeInert(kg::GameObject* o) {
  for (const auto& c : o->components()) {
    if (auto* g = dynamic_cast<kg::Graphic*>(c.get())) g->raycastTarget = false;
    if (auto* b = dynamic_cast<kg::Button*>(c.get())) b->interactable = false;
  }
  for (kg::GameObject* child : o->children()) MakeInert(child);
}

}  // namespace

std::span<PopupView* const> PopupView::Shown() {
  return ShownList();
}

PopupView::~PopupView() {
  Forget(this);
}

void PopupView::OnEnable() {
  Forget(this);
  ShownList().push_back(this);
  kg::GameObject* go = gameObject();
  // Shown last, drawn on top. Safe here: an activation walks a list of its objects made before
  // the first OnEnable, so reordering siblings cannot upset it.
  go->SetAsLastSibling();
  go->transform().SetLocalScale({kEnterFrom, kEnterFrom, 1});
  // Real time: popups also open while the game stands still.
  kg::Tween::Scale(go, {1, 1, 1}, kEnterSeconds).SetEase(kg::Ease::OutBack).SetRealTime(true);
  if (onShown) onShown();
}

void PopupView::OnDisable() {
  Forget(this);
  kg::GameObject* go = gameObject();
  go->transform().SetLocalScale({1, 1, 1});
  // Hidden with its parent (the HUD making way for the match panel), or going with the scene:
  // no leaving motion.
  kg::GameObject* parent = go->parent();
  if (!dialog || !parent || !parent->activeInHierarchy() || go->destroyPending() ||
      parent->destroyPending() || dialog->destroyPending())
    return;
  kg::GameObject* ghost = kg::Engine::Current().Instantiate(*dialog, parent);
  MakeInert(ghost);
  ghost->transform().SetLocalPosition(dialog->transform().localPosition() +
                                      go->transform().localPosition());
  kg::Tween::Scale(ghost, {0.7f, 0.7f, 1}, kLeaveSeconds)
      .SetEase(kg::Ease::InQuad)
      .SetRealTime(true);
  for (const auto& c : ghost->components())
    if (auto* g = dynamic_cast<kg::Graphic*>(c.get())) {
      kg::Color to = g->color;
      to.a = 0;
      kg::Tween::GraphicColor(g, to, kLeaveSeconds).SetRealTime(true);
    }
  kg::Tween::Value(0, 1, kLeaveSeconds, [](float) {})
      .SetRealTime(true)
      .SetTarget(ghost)
      .OnComplete([ghost] { kg::Engine::Current().Destroy(ghost); });
}

void PopupView::Inspect(kg::FieldVisitor& v) {
  v.Field("dialog", dialog);
}
