#pragma once

#include <string>
#include <vector>

#include "platform/base/EmptyOnCopy.h"
#include "platform/base/Math.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
class Image;
class Text;
class ScrollRect;
}  // namespace kg
class UIAnimations;
class ExerciseContentController;

// The horizontal exercise list: the entries, the selection, the scrolling and the unlock popup.
// Its own transform is the list's moving content; entries are 309 units wide, so the slide
// targets 618 - 309 * k, clamped to -1543 ... 0. On a screen wider than 9:16 the list's view is
// as wide as the screen and the list still starts at its left edge, so more entries are in view:
// the targets move left by half the extra width and the end of the range comes in by all of it
// (the blank past the last entry is no wider than at 9:16).
class ExerciseBarController : public kg::Component {
  KG_COMPONENT(ExerciseBarController)

 public:
  // Set in Awake; null before and after the game scene's list exists.
  static inline ExerciseBarController* Instance = nullptr;

  static constexpr float entryWidth = 309;
  // Local X of the entry at sibling position `slot`: at the list's X 0 the first entry sits at
  // the left edge of the 1242-wide view. Entries are placed by sibling order, a row layout.
  static constexpr float SlotX(int slot) {
    return -621 + entryWidth / 2 + entryWidth * static_cast<float>(slot);
  }

  int amountUnlockedExercise = 0;  // unlocked entries placed so far; the next free front slot
  std::vector<ExerciseContentController*> exercises;  // index order; entry index = position here
  std::vector<kg::GameObject*> txtLocked;             // parallel to exercises
  int lastSelectedExercise = 0;                       // stored under "lastSelectedExercise"
  kg::ScrollRect* scrollRect = nullptr;
  kg::GameObject* popupUnlock = nullptr;
  UIAnimations* popupDialog = nullptr;
  kg::Image* exerciseImgUnlock = nullptr;
  kg::Text* exercisePriceTxtUnlock = nullptr;
  kg::Text* exerciseNameUnlock = nullptr;
  std::vector<std::string> coloredExerciseSprite;  // at least 4; entry i uses min(i, 3)

  void unselectLastSelection(int index);
  void ScrollToDesiredPosV2(int exIndex);
  void ScrollToDesiredPos();
  void ScrollToDesiredPos(int exIndex);
  void showUnlockExercisePopup(int index);
  void unlockExercise();
  void hideUnlockExercisePopup();
  void changeExercise();

  // Sprite of the coloured icon for an entry index, clamped to 0 ... 3.
  const std::string& ColoredSprite(int index) const;

  void Awake() override;
  void Start() override;
  // A screen that changed shape moves the list to its target's place on the new one at once.
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  int scrollToIndex = 0;
  int unlockingExIndex = 0;
  // `slot` is a target as on a 9:16 screen, before its clamp.
  void SlideTo(float slot);
  float PlaceOf(float slot) const;
  void FollowScreenWidth(bool jump);
  float slotTarget = 0;              // the last slide's target as on a 9:16 screen
  float placedFor = 0;               // the screen's extra width the list's place was set for
  kg::EmptyOnCopy<int> scrollTween;  // a copy has no tween of the original's

 private:
  kg::StaticInstance<ExerciseBarController> instanceSlot{Instance};
};
