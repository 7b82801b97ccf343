#include "ui/MoneyCounter.h"

#include <algorithm>
#include <string>

#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"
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
  text->text = format ? format(shown_) : std::to_string(shown_);
}

void MoneyCounter::Inspect(kg::FieldVisitor& v) {
  v.Field("text", text);
  v.Field("pop", pop);
}
