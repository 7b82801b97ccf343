// [IntroController] the intro dialogue on the real game scene: who speaks each line, the slides,
// the 0.6-s waits of a new turn, a tap that completes a line, and the close after line 11.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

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

// What a speaker's mouth did over a stretch of frames.
struct MouthSeen {
  bool open = false;
  bool shut = false;
};

TEST_F(IntroControllerTest, OnlyTheSpeakerMovesHisMouthAndOnlyWhileHisLineTypes) {
  OpenNewPlayer();
  ASSERT_EQ(intro->mouths.size(), 3u);
  for (kg::GameObject* mouth : intro->mouths) ASSERT_NE(mouth, nullptr);
  // Runs frames until `t` real seconds after `from`, noting every mouth's state at each frame.
  auto watch = [&](double from, double t) {
    std::array<MouthSeen, 3> seen{};
    while (Now() + 1e-9 < from + t) {
      session->Frame(kFrame);
      for (size_t k = 0; k < 3; ++k) {
        const bool open = intro->mouths[k]->activeInHierarchy();
        (open ? seen[k].open : seen[k].shut) = true;
      }
    }
    return seen;
  };
  enum class Mouth { Shut, Moves };
  struct Moment {
    const char* what;
    int tapsBefore;   // taps at the start of the stretch
    double from, to;  // real seconds after those taps
    Person speaker;
    Mouth mouth;  // the speaker's; every other mouth stays shut
  };
  const Moment moments[] = {
      {"line 1 waits to type", 0, 0, 0.55, Person::Client, Mouth::Shut},
      {"line 1 types", 0, 0.75, 2.5, Person::Client, Mouth::Moves},
      {"line 1 typed out", 0, 4.0, 5.0, Person::Client, Mouth::Shut},
      {"line 2 types", 1, 0.75, 1.6, Person::Trainer, Mouth::Moves},
      {"line 2 completed by a tap", 1, 0, 1.0, Person::Trainer, Mouth::Shut},
      // The kickboxer's box still holds line 1 while line 3 waits.
      {"line 3 waits to type", 1, 0, 0.55, Person::Client, Mouth::Shut},
      {"line 3 types", 0, 0.55, 1.2, Person::Client, Mouth::Moves},
  };
  double start = Now();
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    for (int k = 0; k < m.tapsBefore; ++k) Tap();
    if (m.tapsBefore > 0) start = Now();
    Until(start, m.from);
    const auto seen = watch(start, m.to);
    for (size_t k = 0; k < 3; ++k) {
      const auto who = static_cast<Person>(k);
      SCOPED_TRACE(std::string(PersonName(who)));
      if (who == m.speaker && m.mouth == Mouth::Moves) {
        EXPECT_TRUE(seen[k].open && seen[k].shut) << "the mouth does not move while typing";
      } else {
        EXPECT_FALSE(seen[k].open) << "the mouth is open";
      }
    }
  }
}

TEST_F(IntroControllerTest, EachSpeakerBlinksBrieflyAtUnevenTimesAndNeverWithAnother) {
  OpenNewPlayer();
  ASSERT_EQ(intro->eyelids.size(), 3u);
  struct Shut {
    double from, to;
  };
  std::array<std::vector<Shut>, 3> blinks;
  std::array<double, 3> shutAt{-1, -1, -1};
  const double t0 = Now();
  while (Now() < t0 + 20) {
    session->Frame(kFrame);
    for (size_t k = 0; k < 3; ++k) {
      kg::GameObject* lids = intro->eyelids[k];
      ASSERT_NE(lids, nullptr);
      const bool shut = lids->activeSelf();
      if (shut && shutAt[k] < 0) shutAt[k] = Now();
      if (!shut && shutAt[k] >= 0) {
        blinks[k].push_back({shutAt[k], Now()});
        shutAt[k] = -1;
      }
    }
  }
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(std::string(PersonName(static_cast<Person>(k))));
    // Eyelids on the picture: they breathe and nod with it.
    EXPECT_EQ(intro->eyelids[k]->parent(),
              CharacterOf(static_cast<Person>(k))->gameObject()->FindChild("Picture"));
    ASSERT_GE(blinks[k].size(), 4u) << "about one blink in 3 to 5 s over 20 s";
    double lastGap = -1;
    bool uneven = false;
    for (size_t b = 0; b < blinks[k].size(); ++b) {
      const double closed = blinks[k][b].to - blinks[k][b].from;
      EXPECT_GE(closed, 0.12 - 1e-6) << "blink " << b;
      EXPECT_LE(closed, 0.15 + 1e-6) << "blink " << b;
      if (b == 0) {
        EXPECT_LE(blinks[k][b].from - t0, 5.0) << "the first blink";
        continue;
      }
      const double gap = blinks[k][b].from - blinks[k][b - 1].to;
      EXPECT_GE(gap, 3.0 - 1e-6) << "blink " << b;
      EXPECT_LE(gap, 5.0 + 1e-6) << "blink " << b;
      if (lastGap >= 0 && std::fabs(gap - lastGap) > 0.2) uneven = true;
      lastGap = gap;
    }
    EXPECT_TRUE(uneven) << "the blinks tick like a clock";
    for (size_t other = k + 1; other < 3; ++other)
      for (const Shut& a : blinks[k])
        for (const Shut& b : blinks[other])
          EXPECT_FALSE(a.from < b.to && b.from < a.to) << "blinks together with another";
  }
}

}  // namespace
