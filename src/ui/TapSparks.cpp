/*
 * On a press that `when` allows, turns the pointer position into an offset from the layer's
 * centre, spawns an image there and hands it to two tweens, the second of which destroys it on
 * completion.
 */
#include "ui/TapSparks.h"

#include <string>

#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

void TapSparks::Update() {
  // `when` is checked for being set first, because calling an empty std::function throws.
  if (!when || !kg::Input::GetMouseButtonDown(0) || !when()) return;
  const kg::EventSystem* events = kg::EventSystem::Current();
  kg::GameObject* layer = gameObject();
  const auto rect = events ? events->ScreenRectOf(layer) : std::nullopt;
  kg::Scene* scene = layer->scene();
  if (!rect || !scene) return;
  const kg::Vector2 at = kg::Input::mousePosition() - rect->Center();
  kg::GameObject* spark = scene->CreateObject("Spark" + std::to_string(serial_++), layer);
  spark->layer = layer->layer;
  spark->AddComponent<kg::RectTransform>(kg::Vector2{200, 200});
  auto* img = spark->AddComponent<kg::Image>();
  img->sprite = "effect_tap";
  img->color = {1, 0.95f, 0.6f, 1};
  // The burst lies under the finger, so it must not catch presses meant for controls there.
  img->raycastTarget = false;
  spark->transform().SetLocalPosition({at.x, at.y, 0});
  spark->transform().SetLocalScale({0.5f, 0.5f, 1});
  kg::Tween::Scale(spark, {1.4f, 1.4f, 1}, kSeconds).SetEase(kg::Ease::OutQuad).SetRealTime(true);
  kg::Tween::GraphicColor(img, {1, 0.95f, 0.6f, 0}, kSeconds).SetRealTime(true).OnComplete([spark] {
    kg::Engine::Current().Destroy(spark);
  });
}
