#pragma once
// The gym's second settings popup: five switches (music, sound, vibration, notifications,
// feedback) kept as the status flags of DataManager (1 on, 0 off, saved with the progress),
// the privacy-policy link and the close control. The flags only change looks here; audible
// muting is SettingsPopupController's.
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"

namespace kg {
class Image;
class Text;
}  // namespace kg

class PopupSetting : public kg::Component {
  KG_COMPONENT(PopupSetting)

 public:
  // Set when the component first runs, so it is null until the popup has been shown once.
  static inline PopupSetting* Instance = nullptr;

  // Scene references; each may be null in a partial scene, and every use skips a null one.
  // The knobs sit at local X +-45 (music, sound) or +-30 (the others) after LoadSetting; a
  // toggle moves any knob to +-30.
  kg::Image* iconMusic = nullptr;
  kg::Image* iconSound = nullptr;
  kg::Image* iconVibration = nullptr;
  kg::Image* iconNoti = nullptr;
  kg::Image* iconFeedback = nullptr;
  kg::Image* imageMusicOff = nullptr;  // shown while its switch is off
  kg::Image* imageSoundOff = nullptr;
  kg::Image* imageVibrationOff = nullptr;
  kg::Image* imageNotiOff = nullptr;
  kg::Image* imageFeedbackOff = nullptr;
  kg::Text* textMusicStatus = nullptr;  // "On" or "Off"
  kg::Text* textSoundStatus = nullptr;
  kg::Text* textVibrationStatus = nullptr;
  kg::Text* textNotiStatus = nullptr;

  // Every switch's look from the flags, knobs placed at once.
  void LoadSetting();
  void OnClickClose();
  void OnClickMusic();
  void OnClickSound();
  void OnClickVibration();
  void OnClickNotification();
  void OnClickFeedback();
  // Opens the privacy-policy address of the settings (privacyPolicyUrl) in the browser; only
  // an http or https address is opened.
  void OnClickPrivacy();

  PopupSetting() = default;
  PopupSetting(const PopupSetting& o) = default;
  void Start() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  struct Row {
    int* flag;
    kg::Image* knob;
    kg::Image* offImage;
    kg::Text* status;  // null for feedback
    float loadedX;     // knob X after LoadSetting, on
  };
  // The rows in order music, sound, vibration, notification, feedback; null flags without a
  // DataManager.
  Row RowOf(int index) const;
  void Toggle(const Row& r, bool reloadSound);
  static void Show(const Row& r, bool on);

 private:
  kg::StaticInstance<PopupSetting> instanceSlot{Instance};
};
