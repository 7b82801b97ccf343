/*
 * Runs the list of exercises: restores the unlocked entries and the selected one, moves the
 * selection, sells locked entries through a popup and keeps the list in place when the screen
 * width changes. Awake reads the stored selection and Start checks it before using it as an index.
 * Slides work on slotTarget, a position for a screen without extra width, which PlaceOf turns into
 * a real x; placedFor holds the extra width already applied. A purchase starts in
 * showUnlockExercisePopup, which stores unlockingExIndex for unlockExercise to read.
 */
#include "gym/ExerciseBarController.h"

#include <algorithm>
#include <stdexcept>

#include "frame/AudioManager.h"
#include "frame/SaveKeys.h"
#include "gym/DataManager.h"
#include "gym/ExerciseContentController.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/UIAnimations.h"

namespace {

constexpr float kEntryWidth = ExerciseBarController::entryWidth;
constexpr float kListOffset = 618;
constexpr float kListEnd = -1543;

}  // namespace

void ExerciseBarController::Awake() {
  instanceSlot.Register(this);
  lastSelectedExercise = SaveKeys::Read(SaveKeys::lastSelectedExercise);
}

void ExerciseBarController::OnDestroy() {
  instanceSlot.Release();
}

void ExerciseBarController::Start() {
  const int n = static_cast<int>(exercises.size());
  if (lastSelectedExercise < 0 || lastSelectedExercise >= n || !exercises[lastSelectedExercise]) {
    // Only valid indexes are ever stored; an edited or foreign save falls back to the free entry
    // rather than reading outside the list.
    kg::Log::Error("ExerciseBarController: stored \"lastSelectedExercise\" " +
                   std::to_string(lastSelectedExercise) + " names no entry of the " +
                   std::to_string(n) + " in " + gameObject()->Path() + "; selecting entry 0");
    lastSelectedExercise = 0;
  }
  // Checked after the fallback, which may just have chosen entry 0; past this point the selected
  // entry exists.
  if (n == 0 || !exercises[0])
    throw std::logic_error("ExerciseBarController: " + gameObject()->Path() +
                           " has no entry 0; the list needs its free first entry");
  // Both lists are read with the same index, here and in unlockExercise.
  if (txtLocked.size() != exercises.size())
    throw std::logic_error("ExerciseBarController: " + gameObject()->Path() + " has " +
                           std::to_string(txtLocked.size()) + " locked markers for " +
                           std::to_string(n) + " entries; give every entry one");
  for (int i = 0; i < n; ++i) {
    ExerciseContentController* e = exercises[i];
    if (!e) continue;
    e->exerciseIndex = i;
    // Either the stored flag or the entry's own unlocked is enough, so an entry unlocked in the
    // scene needs no save.
    if (SaveKeys::Read(SaveKeys::exercise, i) == 1 || e->unlocked) {
      if (i == lastSelectedExercise)
        scrollToIndex = amountUnlockedExercise;
      else
        e->interactExercise(false);
      e->setPos();
      e->unlocked = true;
      if (e->progressImg) e->progressImg->fillAmount = 1;
      e->changeToUnlockedIcon();
    } else {
      if (txtLocked[i]) txtLocked[i]->SetActive(true);
      if (e->progressImg) e->progressImg->fillAmount = 0;
    }
  }
  exercises[lastSelectedExercise]->interactExercise(true);
  ScrollToDesiredPosV2(scrollToIndex);
}

const std::string& ExerciseBarController::ColoredSprite(int index) const {
  if (coloredExerciseSprite.empty())
    throw std::logic_error("ExerciseBarController: " + gameObject()->Path() +
                           " has no coloredExerciseSprite; it needs at least 4");
  // Indexes from 3 up share one sprite, and a short list repeats its last: with 2 sprites, index 3
  // gives min(3, 1) = 1.
  const size_t i = static_cast<size_t>(std::clamp(index, 0, 3));
  return coloredExerciseSprite[std::min(i, coloredExerciseSprite.size() - 1)];
}

void ExerciseBarController::unselectLastSelection(int index) {
  // Without this return, pressing the selected entry would switch it off and on again and rewrite
  // the save.
  if (index == lastSelectedExercise) return;
  exercises[lastSelectedExercise]->interactExercise(false);
  exercises[index]->interactExercise(true);
  lastSelectedExercise = index;
  SaveKeys::Write(SaveKeys::lastSelectedExercise, index);
}

void ExerciseBarController::ScrollToDesiredPosV2(int exIndex) {
  const int n = static_cast<int>(exercises.size());
  // Each entry lies one entryWidth further left than the one before; an index at or past the
  // list's size goes to the end of the list.
  SlideTo(exIndex < n ? kListOffset - kEntryWidth * static_cast<float>(exIndex) : kListEnd);
}

// Limits the slot to the list's travel, then shifts it left by half the extra width. With 200
// extra, the travel is -1343 to 0: slot 618 becomes 0 and lands at -100, slot -1543 becomes -1343
// and lands at -1443. The min with 0 keeps the lower bound from passing the upper one, which
// std::clamp requires.
float ExerciseBarController::PlaceOf(float slot) const {
  const float wider = kg::Screen::growth().x;
  return std::clamp(slot, std::min(0.f, kListEnd + wider), 0.f) - wider / 2;
}

// One target at a time: a slide still running would drag the list back towards its old one.
void ExerciseBarController::SlideTo(float slot) {
  // Brings placedFor up to date before the slide starts; otherwise the next Update would see a
  // width change, kill the new slide and jump to its end.
  FollowScreenWidth(false);
  slotTarget = slot;
  kg::Tween::Kill(scrollTween);
  const kg::Vector3 p = transform()->localPosition();
  scrollTween = kg::Tween::LocalMove(gameObject(), {PlaceOf(slot), p.y, p.z}, 0.5f)
                    .SetEase(kg::Ease::OutExpo)
                    .Id();
}

void ExerciseBarController::FollowScreenWidth(bool jump) {
  const float wider = kg::Screen::growth().x;
  // Update calls this every frame, so an unchanged width must leave a running slide alone.
  if (wider == placedFor) return;
  kg::Vector3 p = transform()->localPosition();
  if (jump) {
    // The running slide aims at an x worked out for the old width, so it is dropped and the list
    // goes straight to its target.
    kg::Tween::Kill(scrollTween);
    p.x = PlaceOf(slotTarget);
  } else {
    // The same half shift as in PlaceOf, for the change alone: going from 0 to 200 extra moves x
    // by -100.
    p.x -= (wider - placedFor) / 2;
  }
  transform()->SetLocalPosition(p);
  placedFor = wider;
}

void ExerciseBarController::OnEnable() {
  FollowScreenWidth(true);
}

void ExerciseBarController::Update() {
  FollowScreenWidth(true);
}

void ExerciseBarController::ScrollToDesiredPos() {
  SlideTo(kListOffset - kEntryWidth * static_cast<float>(amountUnlockedExercise));
}

void ExerciseBarController::ScrollToDesiredPos(int exIndex) {
  if (!scrollRect) return;
  const int last = static_cast<int>(exercises.size()) - 1;
  // Spreads the entries evenly over 0 to 1: with 5 entries, index 2 gives 2 / 4 = 0.5. A single
  // entry would divide by zero, so it gets 0.
  const float p = last > 0 ? static_cast<float>(exIndex) / static_cast<float>(last) : 0.f;
  scrollRect->SetHorizontalNormalizedPosition(std::clamp(p, 0.f, 1.f));
}

void ExerciseBarController::showUnlockExercisePopup(int index) {
  ExerciseContentController* e = exercises[index];
  if (exerciseNameUnlock) exerciseNameUnlock->text = e->exerciseName;
  if (exerciseImgUnlock) exerciseImgUnlock->sprite = ColoredSprite(index);
  if (exercisePriceTxtUnlock)
    exercisePriceTxtUnlock->text = kg::NumberText::Format(e->exerciseCost);
  unlockingExIndex = index;
  AudioManager::PlayEffect(EffectSound::PopupOpen);
  if (popupUnlock) popupUnlock->SetActive(true);
  if (popupDialog) popupDialog->scalingToShow(true, 0.9f);
}

void ExerciseBarController::unlockExercise() {
  GameUIManager* hud = GameUIManager::Instance;
  ExerciseContentController* e = exercises[unlockingExIndex];
  // The money must exceed the price; with exactly the price in hand nothing is bought and the
  // popup stays open.
  if (!hud || !(hud->energyCurrent > e->exerciseCost)) return;
  hud->SpendEnergy(e->exerciseCost);
  e->unlockExercise();
  AudioManager::PlayEffect(EffectSound::ExerciseUnlock);
  // The unlock is written at once: its price goes into the same frame's commit.
  if (DataManager::Instance) DataManager::Instance->SaveData();
  if (txtLocked[unlockingExIndex]) txtLocked[unlockingExIndex]->SetActive(false);
  if (popupUnlock) popupUnlock->SetActive(false);
}

void ExerciseBarController::hideUnlockExercisePopup() {
  AudioManager::PlayEffect(EffectSound::PopupClose);
  if (popupUnlock) popupUnlock->SetActive(false);
}

// Plays the workout of lastSelectedExercise, so a new choice must go through unselectLastSelection
// first.
void ExerciseBarController::changeExercise() {
  if (PlayerController::Instance)
    PlayerController::Instance->PlayWorkoutAnim(exercises[lastSelectedExercise]->currentExercise);
}

void ExerciseBarController::Inspect(kg::FieldVisitor& v) {
  v.Field("amountUnlockedExercise", amountUnlockedExercise);
  v.Field("exercises", exercises);
  v.Field("txtLocked", txtLocked);
  v.Field("lastSelectedExercise", lastSelectedExercise);
  v.Field("scrollRect", scrollRect);
  v.Field("scrollToIndex", scrollToIndex);
  v.Field("unlockingExIndex", unlockingExIndex);
  v.Field("slotTarget", slotTarget);
  v.Field("placedFor", placedFor);
  v.Field("popupUnlock", popupUnlock);
  v.Field("popupDialog", popupDialog);
  v.Field("exerciseImgUnlock", exerciseImgUnlock);
  v.Field("exercisePriceTxtUnlock", exercisePriceTxtUnlock);
  v.Field("exerciseNameUnlock", exerciseNameUnlock);
  v.Field("coloredExerciseSprite", coloredExerciseSprite);
}
