/*
 * Draws and flips five on/off switches whose state lives in DataManager. RowOf gathers one
 * switch's flag and widgets into a Row, so LoadSetting and Toggle treat the switches alike and
 * Show sets the look for both. LoadSetting places the knobs at once, while Toggle slides one and
 * stores the new flag. Start does not call LoadSetting, so the looks match the flags only after a
 * caller has run it. Without a DataManager both log an error and change nothing.
 */
#include "gym/PopupSetting.h"

#include "frame/AudioManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "platform/base/Application.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr float kToggleX = 30;
constexpr float kAudioLoadX = 45;
constexpr float kToggleSeconds = 0.2f;
// kRowCount must stay last, as it bounds the loop in LoadSetting. A new row also needs its own
// case in RowOf, or the default would treat it as feedback.
enum RowIndex { kMusic, kSound, kVibration, kNoti, kFeedback, kRowCount };

}  // namespace

void PopupSetting::Start() {
  instanceSlot.Register(this);
}

void PopupSetting::OnDestroy() {
  instanceSlot.Release();
}

// The flag points straight into the live DataManager, so a Row is meant for immediate use and is
// built anew for each call.
PopupSetting::Row PopupSetting::RowOf(int index) const {
  DataManager* d = DataManager::Instance;
  switch (index) {
    case kMusic:
      return {d ? &d->musicStatus : nullptr, iconMusic, imageMusicOff, textMusicStatus,
              kAudioLoadX};
    case kSound:
      return {d ? &d->soundStatus : nullptr, iconSound, imageSoundOff, textSoundStatus,
              kAudioLoadX};
    case kVibration:
      return {d ? &d->vibrationStatus : nullptr, iconVibration, imageVibrationOff,
              textVibrationStatus, kToggleX};
    case kNoti:
      return {d ? &d->notiStatus : nullptr, iconNoti, imageNotiOff, textNotiStatus, kToggleX};
    default:
      return {d ? &d->feedbackStatus : nullptr, iconFeedback, imageFeedbackOff, nullptr, kToggleX};
  }
}

// Leaves the knob and the flag alone, because the two callers move the knob differently.
void PopupSetting::Show(const Row& r, bool on) {
  if (r.offImage) r.offImage->gameObject()->SetActive(!on);
  if (r.status) r.status->text = on ? "On" : "Off";
}

void PopupSetting::LoadSetting() {
  for (int i = 0; i < kRowCount; ++i) {
    const Row r = RowOf(i);
    if (!r.flag) {
      kg::Log::Error("PopupSetting.LoadSetting: no DataManager holds the switches");
      // The rows share one DataManager, so a missing flag on the first means none has one, and a
      // single message is enough.
      return;
    }
    const bool on = *r.flag != 0;
    Show(r, on);
    // On and off mirror each other around 0: a music knob loads at 45 or -45, a vibration knob at
    // 30 or -30.
    if (r.knob) r.knob->transform()->SetLocalPosition({on ? r.loadedX : -r.loadedX, 0, 0});
  }
}

void PopupSetting::Toggle(const Row& r, bool reloadSound) {
  if (!r.flag) {
    kg::Log::Error("PopupSetting: no DataManager holds the switches; the tap does nothing");
    return;
  }
  // Any nonzero flag counts as on, so a stored 2 toggles to 0 and then to 1.
  const bool wasOn = *r.flag != 0;
  // The target follows from the flag and not from where the knob is, so a tap in mid-slide still
  // heads for the side of the new state.
  if (r.knob)
    kg::Tween::LocalMove(r.knob->gameObject(), {wasOn ? -kToggleX : kToggleX, 0, 0}, kToggleSeconds)
        .SetEase(kg::Ease::Linear);
  Show(r, !wasOn);
  *r.flag = wasOn ? 0 : 1;
  // Comes after the flag is stored, so a reload that reads the flags gets the new state. Only the
  // music and sound switches ask for it.
  if (reloadSound && AudioManager::Instance) AudioManager::Instance->LoadStatusSetting();
}

// Hides the object GameUIManager refers to, not this component's own; without that reference the
// tap does nothing.
void PopupSetting::OnClickClose() {
  if (GameUIManager::Instance && GameUIManager::Instance->popupSetting)
    GameUIManager::Instance->popupSetting->SetActive(false);
}

void PopupSetting::OnClickMusic() {
  Toggle(RowOf(kMusic), true);
}

void PopupSetting::OnClickSound() {
  Toggle(RowOf(kSound), true);
}

void PopupSetting::OnClickVibration() {
  Toggle(RowOf(kVibration), false);
}

void PopupSetting::OnClickNotification() {
  Toggle(RowOf(kNoti), false);
}

void PopupSetting::OnClickFeedback() {
  Toggle(RowOf(kFeedback), false);
}

void PopupSetting::OnClickPrivacy() {
  const std::string& url = kg::Services::Settings().privacyPolicyUrl;
  if (url.empty()) {
    kg::Log::Warning(
        "PopupSetting.OnClickPrivacy: no privacy-policy address is set (privacyPolicyUrl in "
        "settings.json, or KG_PRIVACY_POLICY_URL)");
    return;
  }
  // Refuses, and logs, anything but an http or https address: the file is editable.
  kg::Application::OpenURL(url);
}

// Lists the widget references only; the switch states belong to DataManager.
void PopupSetting::Inspect(kg::FieldVisitor& v) {
  v.Field("iconMusic", iconMusic);
  v.Field("iconSound", iconSound);
  v.Field("iconVibration", iconVibration);
  v.Field("iconNoti", iconNoti);
  v.Field("iconFeedback", iconFeedback);
  v.Field("imageMusicOff", imageMusicOff);
  v.Field("imageSoundOff", imageSoundOff);
  v.Field("imageVibrationOff", imageVibrationOff);
  v.Field("imageNotiOff", imageNotiOff);
  v.Field("imageFeedbackOff", imageFeedbackOff);
  v.Field("textMusicStatus", textMusicStatus);
  v.Field("textSoundStatus", textSoundStatus);
  v.Field("textVibrationStatus", textVibrationStatus);
  v.Field("textNotiStatus", textNotiStatus);
}
