// [TypeWriterEffect] letters on real time, at any time scale, never half a character; a tap
// completes the line; a new line replaces the one being typed.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/motion/TweenText.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"
#include "story/TypeWriterEffect.h"

namespace {

// Steps a runtime in short fixed frames and compares the text a box shows with the prefix due at
// that moment. The fixture builds a fresh typer and box for each test, and Until moves on to a
// point in unscaled time, logging each change of text if asked. Timed checks of a partly typed
// line fall between two due times, so rounding in the clock cannot decide them.
constexpr double kFrame = 0.01;

struct TypeWriterEffectTest : ::testing::Test {
  kg::Runtime runtime;
  // Bound to the runtime's own engine, so runtime has to stay declared above it: members are
  // initialized in declaration order.
  kg::Engine& engine = runtime.engine();
  TypeWriterEffect* typer = nullptr;
  kg::Text* box = nullptr;

  void SetUp() override {
    engine.RegisterScene(0, "Test", [this](kg::Scene& s) {
      typer = s.CreateObject("TypeWriterEffect")->AddComponent<TypeWriterEffect>();
      box = s.CreateObject("Box")->AddComponent<kg::Text>();
      // A marker no typed prefix can equal, so a box not yet written to is told apart from one
      // showing the empty prefix.
      box->text = "before";
    });
    engine.LoadSceneNow(0);
  }
  // Unscaled, because the loop in Until would never end at time scale 0 if it waited on scaled
  // time.
  double Now() const { return engine.time().unscaledTime; }
  // Frames until `t` real seconds after `from`, recording every text the box shows.
  void Until(double from, double t, std::vector<std::string>* seen = nullptr) {
    // The tolerance absorbs rounding in the summed frame times; without it a clock a hair short of
    // the target would run one frame too many.
    while (Now() + 1e-9 < from + t) {
      runtime.Frame(kFrame);
      // Logs changes only, so a prefix that stays up for several frames gives one entry.
      if (seen && (seen->empty() || seen->back() != box->text)) seen->push_back(box->text);
    }
  }
};

// True when `s` is whole UTF-8: no sequence cut short, no stray continuation byte.
bool WholeUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80         ? 1
                       : (c >> 5) == 6  ? 2
                       : (c >> 4) == 14 ? 3
                       : (c >> 3) == 30 ? 4
                                        : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += len;
  }
  return true;
}

TEST_F(TypeWriterEffectTest, TypesOneCharacterPerDelayOnRealTimeAtEveryTimeScale) {
  // The curly apostrophe is three bytes and one character.
  const std::string line = "Oh, is\u2019nt it?";
  const size_t n = kg::CountRevealUnits(line, false);
  // 13 characters in 15 bytes, so a count of bytes would fail here.
  ASSERT_EQ(n, 13u);
  for (float scale : {1.0f, 0.1f, 0.0f}) {
    SCOPED_TRACE("time scale " + std::to_string(scale));
    kg::Time::SetTimeScale(scale);
    box->text = "before";
    const double t0 = Now();
    typer->startShowingText(box, line, 0.6f);
    EXPECT_TRUE(typer->isTyping);
    Until(t0, 0.55);
    EXPECT_EQ(box->text, "before") << "the initial wait keeps what the box showed";
    EXPECT_EQ(box->fittedText(), "before") << "and sets it as it was set";
    EXPECT_TRUE(typer->isTyping) << "the initial wait counts as typing";

    std::vector<std::string> seen;
    // Prefix i is due at 0.6 + 0.05 * i: the 6th at 0.90 s, the 7th at 0.95 s, and this stops
    // halfway.
    Until(t0, 0.6 + 0.05 * 6.5, &seen);
    EXPECT_EQ(box->text, kg::RevealPrefix(line, 6, false));  // letters 0..6 due by 0.925 s
    EXPECT_EQ(box->fittedText(), line) << "a part of the line is set as the whole line";
    // The whole line is up at 1.25 s and typing ends at 1.30 s, so the checks at 1.28 s and 1.32 s
    // fall on either side of the end.
    Until(t0, 0.6 + 0.05 * static_cast<double>(n + 1) - 0.02, &seen);
    EXPECT_EQ(box->text, line);
    EXPECT_TRUE(typer->isTyping) << "the last letter also waits its delay";
    Until(t0, 0.6 + 0.05 * static_cast<double>(n + 1) + 0.02, &seen);
    EXPECT_FALSE(typer->isTyping);
    EXPECT_EQ(typer->currentText, line);

    // Every prefix from the empty one up to the whole line, in order, none cut mid-character.
    if (!seen.empty() && seen.front() == "before") seen.erase(seen.begin());
    // The empty prefix and 13 more. Frames of 0.01 s are shorter than the 0.05 s delay, so no
    // prefix is passed over between two looks at the box.
    ASSERT_EQ(seen.size(), n + 1);
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i], kg::RevealPrefix(line, i, false)) << "step " << i;
      EXPECT_TRUE(WholeUtf8(seen[i])) << seen[i];
    }
  }
}

TEST_F(TypeWriterEffectTest, ShowAllTextCompletesTheLineAndANewLineStopsTheOldOne) {
  const double t0 = Now();
  typer->startShowingText(box, "A long line that is still typing", 0);
  Until(t0, 0.2);
  ASSERT_TRUE(typer->isTyping);
  typer->showAllText();
  EXPECT_FALSE(typer->isTyping);
  EXPECT_EQ(box->text, "A long line that is still typing");
  EXPECT_EQ(box->layoutText, "A long line that is still typing");
  Until(t0, 3);
  EXPECT_EQ(box->text, "A long line that is still typing") << "the stopped routine stays stopped";

  kg::Text* other = engine.ActiveScene()->CreateObject("Other")->AddComponent<kg::Text>();
  const double t1 = Now();
  typer->startShowingText(box, "first", 0);
  // Five letters need 0.25 s, so the first line is still partial when the second one starts.
  Until(t1, 0.12);
  typer->startShowingText(other, "second", 0);
  // Read after the switch, so it holds whatever the new start left in the old box.
  const std::string frozen = box->text;
  Until(t1, 1);
  EXPECT_EQ(box->text, frozen) << "the first line stops where it was";
  EXPECT_EQ(other->text, "second");
  typer->showAllText();
  EXPECT_EQ(other->text, "second");
  EXPECT_EQ(box->text, frozen) << "showAllText completes only the current line";
}

}  // namespace
