#pragma once
// The music and sound switches of the HUD's settings popup, and its quit control. Each switch
// is an animated knob on a track with on and off labels; a tap locks its switch while the knob
// moves. The states are stored at once, inverted: "musicState" / "soundState" 0 on, 1 off. Music
// is the gym music's volume; sound is the listener's volume, every source together.
//
// The component runs when the scene starts (its object is active; the popup it drives need not
// be), so the stored switches take effect at every start, not only when the popup first opens.
#include <string>

#include "platform/base/EmptyOnCopy.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
class Image;
}  // namespace kg

class SettingsPopupController : public kg::Component {
  KG_COMPONENT(SettingsPopupController)

 public:
  std::string shapeOn;  // track sprites
  std::string shapeOff;
  std::string btnOn;  // knob sprites
  std::string btnOff;
  // Scene references; each may be null in a partial scene, and every use skips a null one.
  kg::Image* shapeSound = nullptr;
  kg::Image* shapeMusic = nullptr;
  kg::Image* btnSound = nullptr;  // the knobs move along local X between -69 (off) and 69 (on)
  kg::Image* btnMusic = nullptr;
  kg::GameObject* soundOnTxt = nullptr;
  kg::GameObject* soundOffTxt = nullptr;
  kg::GameObject* musicOnTxt = nullptr;
  kg::GameObject* musicOffTxt = nullptr;

  // Switch taps: ignored while that switch's knob is still moving.
  void musicInteract();
  void soundInteract();
  // Sets a switch: knob move over timeMove seconds, looks, volume and the stored key.
  void musicInteract(bool turnOn, float timeMove);
  void soundInteract(bool turnOn, float timeMove);
  // Brings a switch to a state the other settings popup has set, as a tap would move it; unlike
  // a tap it is never ignored while the knob still moves, so the two popups cannot part however
  // fast the other popup's switch is tapped.
  void FollowMusic(bool turnOn);
  void FollowSound(bool turnOn);
  // Saves the progress first, then ends the application.
  void QuitGame();

  void Start() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  struct Switch {
    kg::Image* knob;
    kg::Image* track;
    kg::GameObject* onTxt;
    kg::GameObject* offTxt;
    bool* canInteract;
    int* tween;
  };
  void Apply(const Switch& s, bool turnOn, float timeMove);

  kg::Vector2 posLeftRight{-69, 69};  // knob X: x off, y on
  bool isMusicOn = true;
  bool isSoundOn = true;
  bool canInteractSound = true;
  bool canInteractMusic = true;
  kg::EmptyOnCopy<int> musicTween;  // a copy has no tween of the original's
  kg::EmptyOnCopy<int> soundTween;
};
