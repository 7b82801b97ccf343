// [IntroController] the intro dialogue on the real game scene: who speaks each line, the slides,
// the 0.6-s waits of a new turn, a tap that completes a line, and the close after line 11.
#include <gtest/gtest.h>

#include <string>

#include "StorySceneFixture.h"
#include "clients/ClientsController.h"
#include "platform/base/FieldVisitor.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "story/IntroController.h"
#include "story/TypeWriterEffect.h"
#include "ui/UIAnimations.h"

namespace {

int StepCounterOf(IntroController& intro) {
  struct Reader : kg::NullFieldVisitor {
    int step = -1;
    void Field(std::string_view n, int& v) override {
      if (n == "stepCounter") step = v;
    }
    using kg::NullFieldVisitor::Field;
  } r;
  intro.Inspect(r);
  return r.step;
}

struct IntroControllerTest : kg::test::StorySceneFixture {
  IntroController* intro = nullptr;
  kg::GameObject* screen = nullptr;

  void OpenNewPlayer() {
    kg::Prefs::SetInt("justNew", 0);
    Open();
    screen = Find("IntroDialogue");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->activeSelf()) << "a new player starts on the intro";
    intro = screen->GetComponent<IntroController>();
    Frames(1);  // the intro's first run: line 1
  }
  kg::Text* BoxOf(Person p) const {
    return p == Person::Client    ? intro->kickboxerText
           : p == Person::Trainer ? intro->trainerText
                                  : intro->championText;
  }
  UIAnimations* CharacterOf(Person p) const {
    return p == Person::Client    ? intro->kickboxer
           : p == Person::Trainer ? intro->trainer
                                  : intro->champion;
  }
  void Tap() { Click("IntroDialogue/TapArea"); }
};

struct Line {
  Person speaker;
  float wait;  // the typing's initial wait
};
// Lines 1 to 11.
constexpr Line kLines[] = {
    {Person::Client, 0.6f},   {Person::Trainer, 0.6f}, {Person::Client, 0.6f},
    {Person::Client, 0},      {Person::Trainer, 0.6f}, {Person::Trainer, 0},
    {Person::Champion, 0.6f}, {Person::Champion, 0},   {Person::Champion, 0},
    {Person::Trainer, 0.6f},  {Person::Trainer, 0},
};

float InX(Person p) {
  return p == Person::Client ? -100.f : 60.f;
}
float OutX(Person p) {
  return p == Person::Client ? -1240.f : 1240.f;
}

TEST_F(IntroControllerTest, ElevenLinesWithTheirSpeakersWaitsAndSlidesThenTheTwelfthTapCloses) {
  OpenNewPlayer();
  double lineStart = Now();
  for (int k = 1; k <= 11; ++k) {
    SCOPED_TRACE("line " + std::to_string(k));
    const Line& line = kLines[k - 1];
    const std::string text = IntroController::Script()[static_cast<size_t>(k - 1)];
    kg::Text* box = BoxOf(line.speaker);
    const std::string before = box->text;
    EXPECT_EQ(intro->currentPerson, line.speaker);

    // 0.3 s in: a new turn's line has not started typing, a continued turn's line has.
    Until(lineStart, 0.3);
    if (line.wait > 0) {
      EXPECT_EQ(box->text, before);
    } else {
      EXPECT_NE(box->text, before);
      EXPECT_EQ(text.rfind(box->text, 0), 0u) << box->text;
    }
    EXPECT_TRUE(TypeWriterEffect::instance->isTyping);

    // Typed to the end, and the speaker (slid in after dialogueDelay, or at once on line 1)
    // stands in place while the previous one, if another, has left.
    Until(lineStart, line.wait + 0.05 * (static_cast<double>(text.size()) + 2) + 2.2);
    EXPECT_EQ(box->text, text);
    EXPECT_FALSE(TypeWriterEffect::instance->isTyping);
    EXPECT_FLOAT_EQ(X(CharacterOf(line.speaker)->gameObject()), InX(line.speaker));
    if (k > 1 && kLines[k - 2].speaker != line.speaker) {
      const Person last = kLines[k - 2].speaker;
      EXPECT_FLOAT_EQ(X(CharacterOf(last)->gameObject()), OutX(last));
    }
    lineStart = Now();
    Tap();
  }
  // The tap after line 11 closed the intro for good, and did not also tap the character under
  // it: the tutorial still waits for its first tap.
  Frames(1);
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(TutorialManager::Instance->tutorialStep, 0);
  EXPECT_EQ(kg::Prefs::GetInt("justNew"), 1);
  EXPECT_EQ(StepCounterOf(*intro), 13);

  // A 13th step must not close it a second time.
  kg::Prefs::SetInt("justNew", 0);
  intro->introClicked();
  Frames(2);
  EXPECT_EQ(kg::Prefs::GetInt("justNew"), 0) << "hideIntroScreen ran again";
  EXPECT_EQ(StepCounterOf(*intro), 14);
}

TEST_F(IntroControllerTest, ATapWhileALineTypesCompletesItWithoutAdvancing) {
  OpenNewPlayer();
  // A tap during line 1's initial wait completes it at once.
  const double t0 = Now();
  Until(t0, 0.3);
  Tap();
  EXPECT_EQ(intro->kickboxerText->text, IntroController::Script()[0]);
  EXPECT_FALSE(TypeWriterEffect::instance->isTyping);
  EXPECT_EQ(StepCounterOf(*intro), 2);

  Tap();  // line 2 starts
  EXPECT_EQ(intro->currentPerson, Person::Trainer);
  const double t1 = Now();
  Until(t1, 0.8);
  ASSERT_TRUE(TypeWriterEffect::instance->isTyping);
  Tap();
  EXPECT_EQ(intro->trainerText->text, IntroController::Script()[1]);
  EXPECT_EQ(StepCounterOf(*intro), 3) << "completing a line does not advance";
  EXPECT_EQ(intro->currentPerson, Person::Trainer);
}

TEST_F(IntroControllerTest, FastTapsCancelThePendingSlideInAndTheLastSpeakerWins) {
  OpenNewPlayer();
  // Line 1 complete, then lines 2 and 3 each started and completed well inside dialogueDelay.
  Tap();
  Tap();  // line 2: kickboxer slides out, trainer due in after 1 s
  Tap();  // completes line 2
  Tap();  // line 3: trainer slides out, kickboxer due in; the trainer's slide-in is cancelled
  const double t = Now();
  Until(t, 2.5);
  EXPECT_FLOAT_EQ(X(intro->trainer->gameObject()), 1240.f) << "the cancelled slide-in ran";
  EXPECT_FLOAT_EQ(X(intro->kickboxer->gameObject()), -100.f);
}

TEST_F(IntroControllerTest, TheIntroShowsAtEveryStartUntilItIsClosed) {
  kg::Prefs::SetInt("justNew", 0);
  Open();
  EXPECT_TRUE(Find("IntroDialogue")->activeSelf());
  kg::GameObject* standIn = engine->ActiveScene()->Find("IntroScreen");
  EXPECT_FALSE(standIn && standIn->activeSelf()) << "the roster's own stand-in is never shown";
  Open();  // a second start, intro not finished
  EXPECT_TRUE(Find("IntroDialogue")->activeSelf());
  kg::Prefs::SetInt("justNew", 1);
  Open();
  EXPECT_FALSE(Find("IntroDialogue")->activeSelf());
}

}  // namespace
