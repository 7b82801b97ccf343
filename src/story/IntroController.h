#pragma once
// The intro dialogue of a new player: three speakers slide in and out while their eleven lines
// are typed. Each tap completes the line being typed or performs the next step; the tap after
// the eleventh line closes the intro screen through the roster. It sits on the intro screen,
// so it starts when the screen is first shown. While the screen is up, each speaker blinks now
// and then, and the one whose line is being typed moves his mouth.
#include <array>
#include <string>
#include <vector>

#include "platform/base/EmptyOnCopy.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "story/Person.h"

namespace kg {
class Image;
class Text;
}  // namespace kg
class UIAnimations;

class IntroController : public kg::Component {
  KG_COMPONENT(IntroController)

 public:
  static constexpr size_t kLineCount = 11;
  // The script, line k spoken at step k.
  static const std::array<const char*, kLineCount>& Script();

  // Scene references; each may be null in a partial scene, and every use skips a null one.
  kg::Text* kickboxerText = nullptr;
  kg::Text* trainerText = nullptr;
  kg::Text* championText = nullptr;
  UIAnimations* trainer = nullptr;
  UIAnimations* kickboxer = nullptr;
  UIAnimations* champion = nullptr;
  kg::Image* trainerImg = nullptr;
  std::vector<std::string> trainerSprites;  // one is drawn at random at every slide-in
  float moveDur = 1;                        // seconds of every slide, real time
  float dialogueDelay = 1;  // scaled seconds from a line's start to its speaker's slide-in
  Person currentPerson = Person::None;
  std::vector<UIAnimations*> dialougeArrows;
  // By speaker (Person's value): the closed eyelids and the open mouth lying over each picture,
  // shown only while they are due; a missing or null entry is skipped.
  std::vector<kg::GameObject*> eyelids;
  std::vector<kg::GameObject*> mouths;

  // Real seconds, as the typing: the blinks happen while the game's time stands still too.
  // Not a whole number of 1/60-s frames, so at 60 frames a second a blink lasts 8 frames or 9
  // (0.133 or 0.15 s), never 7.
  static constexpr float kBlinkClosed = 0.135f;
  static constexpr int kLettersPerMouthBeat = 3;  // the mouth opens and shuts every few letters

  // The tap handler of the intro screen's control.
  void introClicked();
  void firstIntro();
  void kickBoxerShowText(bool isFirstIntro);
  void trainerShowText(bool isFirstIntro);
  void championShowText(bool isFirstIntro);
  // Ignores taps for one scaled second.
  void startClickDelay();

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  void ShowLine(Person speaker, kg::Text* box, bool isFirstIntro);
  void SlideIn(Person speaker);
  void SlideOut(Person speaker);
  UIAnimations* CharacterOf(Person speaker) const;
  kg::Routine ShowAfterDelay(Person speaker);
  kg::Routine ClickDelay();
  kg::Routine CloseNextFrame();
  kg::Routine Blink(kg::GameObject* lids, float firstWait);
  // Whether `speaker`'s mouth is open now: his line is being typed, its first letters are out,
  // and the count of letters shown falls on an open beat.
  bool MouthOpen(Person speaker) const;
  void CloseIntro();

  int stepCounter = 1;   // the step the next tap performs; line stepCounter - 1
  int currentLine = -1;  // the line typed or shown last, -1 before the first
  Person lastPerson = Person::None;
  bool justSwitchedPerson = true;  // the next line opens a new speaker's turn: it waits 0.6 s
  bool canClick = true;
  // A copy runs none of the original's routines.
  kg::EmptyOnCopy<kg::RoutineHandle> showRoutine;  // the pending slide-in
  kg::EmptyOnCopy<kg::RoutineHandle> clickDelayRoutine;
};
