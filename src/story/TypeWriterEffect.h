#pragma once
// Types a line into a text element letter by letter, on real time, so it also types while the
// game's time scale is 0. A letter is one character: a UTF-8 sequence is never split. The intro
// and the tutorial share the one live typewriter through `instance`; it must sit on an object
// that stays active, since deactivating it ends the line being typed.
#include <string>

#include "platform/base/EmptyOnCopy.h"
#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace kg {
class Text;
}

class TypeWriterEffect : public kg::Component {
  KG_COMPONENT(TypeWriterEffect)

 public:
  // The most recently created typewriter; null once it is destroyed.
  static inline TypeWriterEffect* instance = nullptr;

  float delay = 0.05f;  // real seconds per typed letter; 0 or less shows the line at once
  // A copy is typing nothing: the line and its routine stay with the original.
  kg::EmptyOnCopy<std::string> currentText;  // the part of the line shown so far
  kg::EmptyOnCopy<bool> isTyping;            // a line is being typed, its initial wait included

  // Stops the line being typed, then types `fullText` into `dialogue` after `delay` real
  // seconds; until then the element keeps what it showed. A null `dialogue` types nothing.
  void startShowingText(kg::Text* dialogue, std::string fullText, float delay);
  // Stops typing and shows the whole current line at once.
  void showAllText();

  void Awake() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Routine ShowText(float initialWait);

  kg::EmptyOnCopy<kg::RoutineHandle> currentCo;  // the typing routine
  kg::EmptyOnCopy<kg::Text*> currentDialogue;
  kg::EmptyOnCopy<std::string> currentFullText;
  kg::StaticInstance<TypeWriterEffect> instanceSlot{instance};
};
