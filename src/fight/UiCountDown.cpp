/*
 * Enabling the object starts one coroutine that paces the count with one-second waits while tweens
 * animate each number alongside it, so a number's tweens have to fit inside its second.
 */
#include "fight/UiCountDown.h"

#include <string>

#include "frame/AudioManager.h"
#include "platform/base/FieldVisitor.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

void UiCountDown::OnEnable() {
  StartCoroutine(delay());
}

kg::Routine UiCountDown::delay() {
  // Without the number object the routine ends here, so the banner is not shown and this object
  // stays active.
  if (!timeCountDown) co_return;
  kg::GameObject* number = timeCountDown;
  auto* text = number->GetComponent<kg::Text>();
  auto* outline = number->GetComponent<kg::Outline>();
  kg::GameObject* backing = gameObject()->GetChild(1);
  kg::Image* image = backing ? backing->GetComponent<kg::Image>() : nullptr;
  const kg::Color fadedWhite{1, 1, 1, 0};
  const kg::Color fadedBlack{0, 0, 0, 0};
  number->transform().SetLocalScale({2, 2, 2});
  for (int n = 3; n >= 1; --n) {
    if (text) text->text = std::to_string(n);
    AudioManager::PlayCountdown(n);
    if (image) kg::Tween::GraphicColor(image, fadedWhite, 0.5f).SetDelay(0.5f);
    if (text) kg::Tween::GraphicColor(text, fadedWhite, 0.5f).SetDelay(0.5f);
    if (outline)
      kg::Tween::OutlineColor(outline, fadedBlack, 0.5f)
          .SetDelay(0.5f)
          .OnComplete([number, text, image, outline] {
            // Delay plus fade is 0.5 + 0.5 = 1 s, so this runs as the number's second ends and
            // restores size and colours for the next one.
            number->transform().SetLocalScale({2, 2, 2});
            if (text) text->color = kg::Color::white();
            if (image) image->color = kg::Color::white();
            // 128 / 255 is about 0.5, a half-transparent black.
            outline->effectColor = {0, 0, 0, 128.0f / 255};
          });
    kg::Tween::Scale(number, {1, 1, 1}, 0.2f).SetEase(kg::Ease::Linear);
    co_await kg::seconds(1);
  }
  if (fightBanner) fightBanner->SetActive(true);
  gameObject()->SetActive(false);
}

void UiCountDown::Inspect(kg::FieldVisitor& v) {
  v.Field("timeCountDown", timeCountDown);
  v.Field("fightBanner", fightBanner);
}
