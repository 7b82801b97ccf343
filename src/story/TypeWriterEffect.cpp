#include "story/TypeWriterEffect.h"

#include <cmath>
#include <cstddef>

#include "platform/base/FieldVisitor.h"
#include "platform/motion/TweenText.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"

void TypeWriterEffect::Awake() {
  instanceSlot.Register(this);
}

void TypeWriterEffect::OnDestroy() {
  instanceSlot.Release();
}

void TypeWriterEffect::startShowingText(kg::Text* dialogue, std::string fullText, float wait) {
  StopAllCoroutines();
  isTyping = true;
  currentDialogue = dialogue;
  currentFullText = std::move(fullText);
  currentCo = StartCoroutine(ShowText(wait));
  // An inactive typewriter cannot run the routine; the line is then not being typed.
  if (!currentCo) isTyping = false;
}

void TypeWriterEffect::showAllText() {
  StopAllCoroutines();
  isTyping = false;
  currentText = currentFullText;
  if (currentDialogue) {
    currentDialogue->layoutText = currentFullText;
    currentDialogue->text = currentFullText;
  }
}

kg::Routine TypeWriterEffect::ShowText(float initialWait) {
  const double begin = kg::Time::unscaledTime();
  co_await kg::realtimeSeconds(initialWait);
  const size_t units = kg::CountRevealUnits(currentFullText.value(), false);
  // The whole line is laid out from its first letter on; the text grows into it.
  if (currentDialogue) currentDialogue->layoutText = currentFullText;
  if (!(delay > 0)) {
    currentText = currentFullText;
    if (currentDialogue) currentDialogue->text = currentText;
    isTyping = false;
    co_return;
  }
  // Letters are due on a fixed beat counted from the end of the initial wait, not from the frame
  // each wait happened to end in: waiting `delay` from every resume would add up a frame's
  // rounding per letter and stretch a long line by a third at 60 frames a second. A slow frame
  // shows every letter that is due, so the line ends on time whatever the frame rate.
  const double typingStart = begin + (initialWait > 0 ? initialWait : 0);
  size_t shown = units + 1;  // nothing written yet
  for (;;) {
    const double elapsed = kg::Time::unscaledTime() - typingStart;
    const auto due = static_cast<size_t>(elapsed > 0 ? std::floor(elapsed / delay + 1e-6) : 0);
    const size_t now = due < units ? due : units;
    if (now != shown) {
      shown = now;
      currentText = kg::RevealPrefix(currentFullText.value(), now, false);
      if (currentDialogue) currentDialogue->text = currentText;
    }
    if (due > units) break;
    const double next = typingStart + static_cast<double>(due + 1) * delay;
    co_await kg::waitUntil([next] { return kg::Time::unscaledTime() + 1e-9 >= next; });
  }
  isTyping = false;
}

void TypeWriterEffect::Inspect(kg::FieldVisitor& v) {
  v.Field("delay", delay);
  v.Field("currentText", currentText);
  auto routine = static_cast<int64_t>(currentCo->id);
  v.Field("currentCo", routine);
  v.Field("isTyping", isTyping);
  v.Field("currentDialogue", currentDialogue);
  v.Field("currentFullText", currentFullText);
}
