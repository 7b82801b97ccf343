#pragma once
// What the files of GameUIManager's definitions share: GameUIManager.cpp (start-up, frame, the
// money and its text), GameUIManagerNavigation.cpp (pages, tabs, panels and the settings
// popup) and GameUIManagerRewards.cpp (experience, level-up, fight reward, power and the flying
// bonus popup).
#include <string>
#include <utility>

#include "platform/ui/Widgets.h"

namespace gameui {

// The development switch `hack` multiplies every amount of money or experience gained by this.
inline constexpr double kHackFactor = 666;

// Writes a text only when it changes.
inline void SetText(kg::Text* t, std::string value) {
  if (t && t->text != value) t->text = std::move(value);
}

}  // namespace gameui
