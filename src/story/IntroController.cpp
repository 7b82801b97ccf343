/*
 * Drives the dialogue from one counter: introClicked reads stepCounter, takes the speaker from
 * kSteps and ends in ShowLine, which hands the text to the shared typewriter and starts the
 * slides. The typewriter's isTyping then decides whether the next tap completes the line or
 * performs a step. Update polls the same typewriter to work the mouths, while the blinks run in
 * coroutines of their own, started anew at each enable.
 */
#include "story/IntroController.h"

#include <string>

#include "clients/ClientsController.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "story/TypeWriterEffect.h"
#include "ui/UIAnimations.h"

namespace {

constexpr float kSwitchWait = 0.6f;  // real seconds before a new speaker's first line types
// One past the eleven lines: the tap that finds the counter at 12 closes the screen.
constexpr int kCloseStep = 12;

// The waits between blinks, real seconds: uneven, so a face never ticks like a clock.
constexpr std::array<float, 7> kBlinkGaps{3.4f, 4.6f, 3.1f, 4.2f, 3.7f, 4.9f, 3.3f};
// Each speaker's first blink comes this much later than the one before him, and the same waits
// follow: no two ever blink together (the waits are all far longer than the shifts). A fixed
// list rather than the game's random source, which would shift every later draw of the seeded
// run.
constexpr float kFirstBlink = 1.2f;
// Entries 0, 1 and 2 of eyelids first blink after 1.2, 2.3 and 3.4 seconds.
constexpr float kBlinkShift = 1.1f;

// Local x at rest and when gone. The sign of out picks the side a speaker leaves by; SlideOut
// scales out to the screen, while in is used as it stands.
struct Slide {
  float in;
  float out;
};
constexpr Slide kTrainerSlide{60, 1240};
constexpr Slide kKickboxerSlide{-100, -1240};
constexpr Slide kChampionSlide{60, 1240};

// None would also get the champion's slide, but SlideIn and SlideOut return before asking, since
// CharacterOf gives null for it.
Slide SlideOf(Person p) {
  switch (p) {
    case Person::Trainer:
      return kTrainerSlide;
    case Person::Client:
      return kKickboxerSlide;
    default:
      return kChampionSlide;
  }
}

// The steps 1 to 11 in order: the speaker, and whether the next line opens a new turn.
struct Step {
  Person speaker;
  bool switchesAfter;
};
// Entry k belongs to step k + 1. The flag is true where the next entry has another speaker: step 4
// is the client's last line of his turn, so step 5 waits. Keep flags and speakers in agreement
// when lines are moved.
constexpr std::array<Step, IntroController::kLineCount> kSteps{{
    {Person::Client, true},
    {Person::Trainer, true},
    {Person::Client, false},
    {Person::Client, true},
    {Person::Trainer, false},
    {Person::Trainer, true},
    {Person::Champion, false},
    {Person::Champion, false},
    {Person::Champion, true},
    {Person::Trainer, false},
    {Person::Trainer, false},
}};

}  // namespace

const std::array<const char*, IntroController::kLineCount>& IntroController::Script() {
  static const std::array<const char*, kLineCount> lines{
      "What a nice Gym! It should be a good place for training!",
      "Welcome! How can I help you, sir?",
      "I need to gain some muscle, Ms.trainer.",
      "The kickboxing tournament is gonna start soon, but my opponent is way bigger than me. I "
      "need a body strong enough to beat him.",
      "No worry, You're in good hand.",
      "You will quickly improve with our special exercise routine!",
      "Oh, is\u2019nt it the big mouth newbie people talking about?",
      "You really think you can defeat me just by some soft training?",
      "How pitiful! I will make you regret that you tried to fight against me. See you in the "
      "next match, lad!",
      "Look like you got a strong opponent. But don't mind him, we can do that.",
      "Let us begin the training, and I will let you know when you ready to defeat him!",
  };
  return lines;
}

void IntroController::OnEnable() {
  // Deactivating the screen ended the last blinks, perhaps with the eyes shut.
  for (size_t k = 0; k < eyelids.size(); ++k) {
    kg::GameObject* lids = eyelids[k];
    if (!lids) continue;
    lids->SetActive(false);
    // The delay comes from the entry's index, so a null entry leaves its gap and does not move the
    // others forward.
    StartCoroutine(Blink(lids, kFirstBlink + kBlinkShift * static_cast<float>(k)));
  }
}

// Has no end of its own: it runs until the screen is deactivated. k wraps over the seven gaps, so
// the eighth wait is 3.4 seconds again.
kg::Routine IntroController::Blink(kg::GameObject* lids, float firstWait) {
  co_await kg::realtimeSeconds(firstWait);
  for (size_t k = 0;; ++k) {
    lids->SetActive(true);
    co_await kg::realtimeSeconds(kBlinkClosed);
    lids->SetActive(false);
    co_await kg::realtimeSeconds(kBlinkGaps[k % kBlinkGaps.size()]);
  }
}

void IntroController::Update() {
  for (size_t k = 0; k < mouths.size(); ++k) {
    kg::GameObject* mouth = mouths[k];
    if (!mouth) continue;
    const bool open = MouthOpen(static_cast<Person>(k));
    // Touches the object only when its state changes, not on each frame.
    if (mouth->activeSelf() != open) mouth->SetActive(open);
  }
}

bool IntroController::MouthOpen(Person speaker) const {
  const TypeWriterEffect* typer = TypeWriterEffect::instance;
  if (speaker != currentPerson || !typer || !typer->isTyping) return false;
  if (currentLine < 0 || currentLine >= static_cast<int>(kLineCount)) return false;
  // During a new line's initial wait the typewriter still holds the last line it typed, which is
  // no beginning of this one: the mouth stays shut until this line's letters appear.
  const std::string& shown = typer->currentText.value();
  if (shown.empty()) return false;
  const std::string_view line = Script()[static_cast<size_t>(currentLine)];
  if (!line.starts_with(shown)) return false;
  // Sizes 1 to 3 give beat 0 and an open mouth, 4 to 6 give beat 1 and a shut one, 7 to 9 open it
  // again. The empty case has returned above, so the unsigned subtraction cannot wrap.
  return (shown.size() - 1) / kLettersPerMouthBeat % 2 == 0;
}

void IntroController::Start() {
  lastPerson = Person::None;
  // Plays step 1 without a tap. It takes the same path as a tap, so a typewriter already busy
  // would have its text completed instead.
  introClicked();
  for (UIAnimations* arrow : dialougeArrows)
    if (arrow) arrow->MoveArrowDialougeUpAndDown();
}

void IntroController::introClicked() {
  if (!canClick) return;
  TypeWriterEffect* typer = TypeWriterEffect::instance;
  // A tap during typing leaves stepCounter alone, so no line is skipped.
  if (typer && typer->isTyping) {
    typer->showAllText();
    return;
  }
  // firstIntro raises the counter itself; the return keeps it from being raised twice.
  if (stepCounter == 1) {
    firstIntro();
    return;
  }
  if (stepCounter >= 2 && stepCounter <= static_cast<int>(kLineCount)) {
    const Step& step = kSteps[static_cast<size_t>(stepCounter - 1)];
    switch (step.speaker) {
      case Person::Client:
        kickBoxerShowText(false);
        break;
      case Person::Trainer:
        trainerShowText(false);
        break;
      default:
        championShowText(false);
        break;
    }
    // Set after ShowLine has run, so the flag delays the next line and not the one just started.
    if (step.switchesAfter) justSwitchedPerson = true;
  } else if (stepCounter == kCloseStep) {
    // A frame later: closed at once, the screen would be gone before the same release reaches
    // the world, and the closing tap would also tap the character standing under it.
    if (!StartCoroutine(CloseNextFrame())) CloseIntro();
  }
  // Runs on the closing tap too: 12 becomes 13, which no branch handles, so further taps cannot
  // start a second close.
  ++stepCounter;
}

kg::Routine IntroController::CloseNextFrame() {
  co_await kg::nextFrame();
  CloseIntro();
}

void IntroController::CloseIntro() {
  if (ClientsController::instance)
    ClientsController::instance->hideIntroScreen();
  else
    kg::Log::Error(
        "IntroController.introClicked: no running ClientsController to close the intro screen "
        "(build the clients' part of the game scene)");
}

void IntroController::firstIntro() {
  // ShowLine does not clear the flag for the first line, so it is still true at step 2 and the
  // trainer's opening line waits as well.
  justSwitchedPerson = true;
  kickBoxerShowText(true);
  ++stepCounter;
}

void IntroController::kickBoxerShowText(bool isFirstIntro) {
  ShowLine(Person::Client, kickboxerText, isFirstIntro);
}

void IntroController::trainerShowText(bool isFirstIntro) {
  ShowLine(Person::Trainer, trainerText, isFirstIntro);
}

void IntroController::championShowText(bool isFirstIntro) {
  ShowLine(Person::Champion, championText, isFirstIntro);
}

void IntroController::ShowLine(Person speaker, kg::Text* box, bool isFirstIntro) {
  // Step 4 shows Script()[3]. The show methods are public and can be called with the counter past
  // the end; 12 would give index 11, which is refused before any state changes.
  const int line = stepCounter - 1;
  if (line < 0 || line >= static_cast<int>(kLineCount)) {
    kg::Log::Error("IntroController: no line " + std::to_string(stepCounter) +
                   " to show (the script has lines 1 to 11; the step counter is past it)");
    return;
  }
  currentPerson = speaker;
  currentLine = line;
  // A line that opens a turn waits 0.6 seconds and spends the flag; a speaker's further lines
  // start at once. Step 3 waits, step 4 does not.
  float wait = 0;
  if (justSwitchedPerson && !isFirstIntro) {
    wait = kSwitchWait;
    justSwitchedPerson = false;
  } else if (isFirstIntro && speaker == Person::Client) {
    wait = kSwitchWait;
  }
  if (TypeWriterEffect* typer = TypeWriterEffect::instance)
    typer->startShowingText(box, Script()[static_cast<size_t>(line)], wait);
  else
    kg::Log::Error("IntroController: no TypeWriterEffect in the scene to type the intro");

  // Nobody has to leave before the first line, so its speaker enters at once.
  if (isFirstIntro) {
    SlideIn(speaker);
  } else {
    // The former speaker leaves now and the new one enters after dialogueDelay. A speaker who
    // keeps the floor is sent through the slide-in again, which for the trainer also draws a new
    // picture.
    if (lastPerson != speaker) SlideOut(lastPerson);
    // Without this, a quick tap would let the former speaker's pending slide-in fire after he was
    // sent out.
    StopCoroutine(showRoutine);
    showRoutine = StartCoroutine(ShowAfterDelay(speaker));
  }
  lastPerson = speaker;
}

kg::Routine IntroController::ShowAfterDelay(Person speaker) {
  co_await kg::seconds(dialogueDelay);
  SlideIn(speaker);
}

UIAnimations* IntroController::CharacterOf(Person speaker) const {
  switch (speaker) {
    case Person::Client:
      return kickboxer;
    case Person::Trainer:
      return trainer;
    case Person::Champion:
      return champion;
    case Person::None:
      break;
  }
  return nullptr;
}

void IntroController::SlideIn(Person speaker) {
  UIAnimations* character = CharacterOf(speaker);
  if (!character) return;
  if (speaker == Person::Trainer && trainerImg && !trainerSprites.empty())
    trainerImg->sprite = trainerSprites[static_cast<size_t>(
        kg::Random::Range(0, static_cast<int>(trainerSprites.size())))];
  // Only x is animated; y and z come from the current position, so a speaker keeps the height he
  // has in the scene.
  const kg::Vector3 p = character->transform()->localPosition();
  character->moveTo({SlideOf(speaker).in, p.y, p.z}, moveDur);
}

void IntroController::SlideOut(Person speaker) {
  UIAnimations* character = CharacterOf(speaker);
  if (!character) return;
  const kg::Vector3 p = character->transform()->localPosition();
  // Beside the canvas: a wider screen's edge is further out.
  const float out = SlideOf(speaker).out * kg::Screen::width() / kg::Screen::kReferenceWidth;
  // At 1.5 times the reference width, 1240 becomes 1860 and -1240 becomes -1860.
  character->moveTo({out, p.y, p.z}, moveDur);
}

void IntroController::startClickDelay() {
  canClick = false;
  // A second call restarts the second; otherwise the first timer would let taps through too early.
  StopCoroutine(clickDelayRoutine);
  clickDelayRoutine = StartCoroutine(ClickDelay());
}

kg::Routine IntroController::ClickDelay() {
  co_await kg::seconds(1);
  canClick = true;
}

void IntroController::Inspect(kg::FieldVisitor& v) {
  v.Field("stepCounter", stepCounter);
  v.Field("kickboxerText", kickboxerText);
  v.Field("trainerText", trainerText);
  v.Field("championText", championText);
  v.Field("trainer", trainer);
  v.Field("kickboxer", kickboxer);
  v.Field("champion", champion);
  v.Field("trainerImg", trainerImg);
  v.Field("trainerSprites", trainerSprites);
  v.Field("moveDur", moveDur);
  v.Field("dialogueDelay", dialogueDelay);
  int last = static_cast<int>(lastPerson);
  v.Enum("lastPerson", last, PersonName(lastPerson));
  int current = static_cast<int>(currentPerson);
  v.Enum("currentPerson", current, PersonName(currentPerson));
  // current is a local copy and has to be stored back for a change by the visitor to reach the
  // field; last and routine are not stored back.
  currentPerson = static_cast<Person>(current);
  v.Field("justSwitchedPerson", justSwitchedPerson);
  v.Field("canClick", canClick);
  auto routine = static_cast<int64_t>(showRoutine->id);
  v.Field("showRoutine", routine);
  v.Field("dialougeArrows", dialougeArrows);
  v.Field("eyelids", eyelids);
  v.Field("mouths", mouths);
  std::vector<std::string> lines(Script().begin(), Script().end());
  v.Field("convoTexts", lines);
}
