#pragma once
// Shows the workout's pace, which only the open page's speed level sets: the HUD's pace text
// (boosts included), each page's speed label (the pace it sets, and whether it sets it now),
// and a note for a few seconds whenever a change of page or exercise changes the pace, naming a
// faster page when there is one.
#include <string>

#include "platform/scene/Component.h"

namespace kg {
class GameObject;
class Text;
}  // namespace kg

class PaceDisplay : public kg::Component {
  KG_COMPONENT(PaceDisplay)

 public:
  // Scene references; each may be null in a partial scene.
  kg::Text* paceText = nullptr;         // HUD: "x1.26"
  kg::Text* noteText = nullptr;         // HUD: the note after a change
  kg::GameObject* notePanel = nullptr;  // shown while a note is up; null: noteText's own object
  float noteSeconds = 4;                // how long a note stays, real time

  // "x1.26": the pace with two decimals.
  static std::string PaceLabel(double pace);

  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  int lastOpen = -1;  // the open page last frame; -1 before the first
  double lastBase = 0;
  double noteUntil = 0;
  // What the texts were last written from: a steady frame builds no text.
  float shownPace = -1;
  float shownSpeeds[3] = {-1, -1, -1};
  int shownOpen = -1;
};
