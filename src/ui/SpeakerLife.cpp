/*
 * Update watches the text for growth to tell whether a line is being typed, shows the box only
 * while there are words, and sets the picture's scale and height from the real-time clock.
 */
#include "ui/SpeakerLife.h"

#include <cmath>
#include <numbers>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"

bool SpeakerLife::talking() const {
  // A negative lastLetterAt_ means no letter has been seen yet.
  return lastLetterAt_ >= 0 && now_ - lastLetterAt_ < kTalkSeconds;
}

void SpeakerLife::Update() {
  now_ = kg::Time::unscaledTime();
  if (text && text->text != lastText_) {
    // Only a longer text counts as typing; clearing it or swapping in a shorter line is remembered
    // without starting a nod.
    if (text->text.size() > lastText_.size()) lastLetterAt_ = now_;
    lastText_ = text->text;
  }
  if (box && text) {
    const bool words = !text->text.empty();
    if (box->activeSelf() != words) box->SetActive(words);
  }
  if (!picture) return;
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  const float t = static_cast<float>(now_);
  const float breath = std::sin(kTau * t / kBreathSeconds);
  // Talking: a quick nod with each few letters, on top of the breath.
  const float nod = talking() ? std::fabs(std::sin(kTau * t * 3)) : 0;
  kg::Transform& tr = picture->transform();
  // Width shrinks as height swells: a full breath gives 0.994 by 1.014, and a nod adds up to 0.02
  // to the height.
  tr.SetLocalScale({1 - 0.006f * breath, 1 + 0.014f * breath + 0.02f * nod, 1});
  const kg::Vector3 p = tr.localPosition();
  // y is overwritten, not added to, so the picture rests at local y 0 wherever it was placed; x
  // and z are kept.
  tr.SetLocalPosition({p.x, 8 * nod, p.z});
}

void SpeakerLife::Inspect(kg::FieldVisitor& v) {
  v.Field("picture", picture);
  v.Field("box", box);
  v.Field("text", text);
}
