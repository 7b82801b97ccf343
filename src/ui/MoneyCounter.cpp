#include "ui/MoneyCounter.h"

#include <algorithm>
#include <string>

#include <cmath>

#include "platform/motion/Tween.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "ui/PressFeedback.h"
#include "ui/UIAnimations.h"

void MoneyCounter::Update() {
  if (!money || !text) return;
  const double target = money();
  if (!started_) {
    // What the game starts with is simply there.
    started_ = true;
    shown_ = from_ = to_ = target;
  } else if (target != to_) {
    from_ = shown_;
    to_ = target;
    elapsed_ = 0;
    duration_ = target > shown_ ? kCountSeconds : kSpendSeconds;
    counting_ = true;
    if (target > shown_) FlyCoins();
  }
  // Counted by time, not by the figure: the eased figure can reach the amount a frame early.
  if (counting_) {
    elapsed_ += kg::Time::unscaledDeltaTime();
    const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1;
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // out-cubic
    shown_ = t >= 1 ? to_ : from_ + (to_ - from_) * static_cast<double>(eased);
    if (t >= 1) {
      counting_ = false;
      if (to_ > from_ && pop) pop->scalingToShow(0.85f);
    }
  }
  // Formatted only when the figure moved: the counter stands still most of the time.
  if (shown_ != written_ || text->text.empty()) {
    written_ = shown_;
    text->text = format ? format(shown_) : std::to_string(shown_);
  }
}

void MoneyCounter::FlyCoins() {
  const PressFeedback* presses = PressFeedback::Instance;
  const kg::EventSystem* events = kg::EventSystem::Current();
  if (!presses || !events || !coinLayer || !coinTarget || !presses->lastReleased()) return;
  // Only a gain this press brought: the idle income has its own flying money.
  if (kg::Time::unscaledTime() - presses->lastReleasedAt() > 0.05) return;
  const auto from = events->ScreenRectOf(presses->lastReleased());
  const auto to = events->ScreenRectOf(coinTarget);
  const auto layer = events->ScreenRectOf(coinLayer);
  if (!from || !to || !layer) return;
  const kg::Vector2 origin = layer->Center();
  kg::Scene* scene = coinLayer->scene();
  if (!scene) return;
  for (int i = 0; i < kCoins; ++i) {
    kg::GameObject* coin = scene->CreateObject("Coin" + std::to_string(coinSerial_++), coinLayer);
    coin->layer = coinLayer->layer;
    coin->AddComponent<kg::RectTransform>(kg::Vector2{70, 70});
    auto* img = coin->AddComponent<kg::Image>();
    img->sprite = "coin";
    img->color = {1.0f, 0.78f, 0.18f, 1};
    img->raycastTarget = false;
    // A small spread round the control, then each coin in turn to the counter.
    const float a = static_cast<float>(i) * 2.4f;
    const kg::Vector2 start{from->Center().x - origin.x + 60 * std::cos(a),
                            from->Center().y - origin.y + 40 * std::sin(a)};
    coin->transform().SetLocalPosition({start.x, start.y, 0});
    const kg::Vector2 end = to->Center() - origin;
    kg::Tween::LocalMove(coin, {end.x, end.y, 0}, kCoinSeconds)
        .SetDelay(0.04f * static_cast<float>(i))
        .SetEase(kg::Ease::InQuad)
        .SetRealTime(true)
        .OnComplete([coin] { kg::Engine::Current().Destroy(coin); });
  }
}

void MoneyCounter::Inspect(kg::FieldVisitor& v) {
  v.Field("text", text);
  v.Field("pop", pop);
}
