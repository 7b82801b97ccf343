// The automatic start and the countdown, from the moment the arena shows.
#include <gtest/gtest.h>

#include <string>

#include "ArenaSceneFixture.h"
#include "fight/UiCountDown.h"

namespace kg::test {
namespace {

// Steps the real game scene frame by frame from the moment the arena appears and checks the
// opening at chosen game times: countdown, referee's voice, bell with taps, then the release of
// each fighter. Each test takes its zero from ShowArena and only moves forward from there, so its
// checks have to stand in time order.
class AutoStart : public ArenaSceneFixture {
 protected:
  // Runs to the arena being shown, without the extra frame of OpenArena.
  double ShowArena() {
    Open();
    fsc()->ShowTournamentScreen();
    while (!fsc()->fightScene->activeInHierarchy()) session->Frame(kFrame);
    // Game time of the first frame that shows the arena; every offset in these tests is measured
    // from it.
    return kg::Time::time();
  }
};

TEST_F(AutoStart, TheAnnouncementAndTheReleasesFollowTheTimeline) {
  const double t0 = ShowArena();
  struct Mark {
    double at;
    const char* voice;  // referee source
    const char* bell;   // other source
    bool taps, clientFree, opponentFree;
  };
  // Rows sit in pairs around each change: 2.7 and 2.85 around the voice, 3.55 and 3.65 around the
  // bell, 4.25 and 4.35 around the client's release, 4.45 and 4.55 around the opponent's.
  const Mark marks[] = {
      {2.7, "", "", false, false, false},
      {2.85, "voice_fight", "", false, false, false},
      {3.55, "voice_fight", "", false, false, false},
      {3.65, "voice_fight", "bell", true, false, false},
      {4.25, "voice_fight", "bell", true, false, false},
      {4.35, "voice_fight", "bell", true, true, false},
      {4.45, "voice_fight", "bell", true, true, false},
      {4.55, "voice_fight", "bell", true, true, true},
      {4.65, "", "bell", true, true, true},  // the voice (1.78 s with its hall) has ended
  };
  for (const Mark& m : marks) {
    while (kg::Time::time() - t0 < m.at) session->Frame(kFrame);
    SCOPED_TRACE(m.at);
    // SoundOn gives an empty name once a clip stops playing, so an empty entry means silence.
    EXPECT_EQ(SoundOn(AudioManager::Instance->fightSoundSource), m.voice);
    EXPECT_EQ(SoundOn(AudioManager::Instance->otherFightSoundSource), m.bell);
    EXPECT_EQ(fsc()->canTapNow(), m.taps);
    EXPECT_EQ(!client()->isStartGameDelay, m.clientFree);
    EXPECT_EQ(!opponent()->isStartGameDelay, m.opponentFree);
  }
}

TEST_F(AutoStart, TheOpponentStartsAttackingWithoutAnyTap) {
  const double t0 = ShowArena();
  while (!opponent()->isHitting && kg::Time::time() - t0 < 6) session->Frame(kFrame);
  EXPECT_TRUE(opponent()->isHitting);
  // The first blow coincides with the opponent's release; the 6 s cap above only ends a failed
  // wait.
  EXPECT_NEAR(kg::Time::time() - t0, 4.5, 0.05);
  EXPECT_FALSE(client()->isHitting);
}

TEST_F(AutoStart, TheCountdownShowsThreeTwoOneAndHidesItself) {
  const double t0 = ShowArena();
  kg::GameObject* number = fsc()->countDownUI->GetComponent<UiCountDown>()->timeCountDown;
  auto* text = number->GetComponent<kg::Text>();
  auto* outline = number->GetComponent<kg::Outline>();
  auto* ring = fsc()->countDownUI->GetChild(1)->GetComponent<kg::Image>();
  for (int n = 3; n >= 1; --n) {
    // 3 starts at 0 s, 2 at 1 s and 1 at 2 s.
    const double start = 3 - n;
    while (kg::Time::time() - t0 < start + 0.01) session->Frame(kFrame);
    SCOPED_TRACE(n);
    EXPECT_TRUE(fsc()->countDownUI->activeSelf());
    EXPECT_EQ(text->text, std::to_string(n));
    EXPECT_GT(number->transform().localScale().x, 1.5f);  // shown at double size
    EXPECT_EQ(text->color.a, 1);
    while (kg::Time::time() - t0 < start + 0.3) session->Frame(kFrame);
    EXPECT_FLOAT_EQ(number->transform().localScale().x, 1);  // shrunk in 0.2 s
    EXPECT_EQ(text->color.a, 1);
    while (kg::Time::time() - t0 < start + 0.75) session->Frame(kFrame);
    EXPECT_GT(text->color.a, 0.1f);  // fading
    EXPECT_LT(text->color.a, 0.8f);
    EXPECT_LT(ring->color.a, 0.8f);
    // The outline starts near 0.5, not 1, hence the lower bound than for text and ring.
    EXPECT_LT(outline->effectColor.a, 0.4f);
  }
  while (kg::Time::time() - t0 < 2.98) session->Frame(kFrame);
  EXPECT_TRUE(fsc()->countDownUI->activeSelf());
  while (kg::Time::time() - t0 < 3.05) session->Frame(kFrame);
  EXPECT_FALSE(fsc()->countDownUI->activeSelf());
  // Reset for a later showing: opaque, outline at half black.
  EXPECT_EQ(text->color, kg::Color::white());
  EXPECT_EQ(ring->color, kg::Color::white());
  EXPECT_NEAR(outline->effectColor.a, 128.0f / 255, 1e-6);
}

TEST_F(AutoStart, ATapAfterTheCountdownButBeforeTheBellDoesNothing) {
  const double t0 = ShowArena();
  while (kg::Time::time() - t0 < 3.3) session->Frame(kFrame);
  EXPECT_FALSE(fsc()->countDownUI->activeSelf());
  Tap();
  // 3.3 s lies between the countdown's end at 3 s and the bell near 3.6 s, when taps are still
  // refused.
  EXPECT_FALSE(client()->canAttackNow());
  // Taps after the bell open the window; the client attacks once released at 4.3 s.
  while (kg::Time::time() - t0 < 3.7) session->Frame(kFrame);
  Tap();
  EXPECT_TRUE(client()->canAttackNow());
  while (kg::Time::time() - t0 < 4.25) session->Frame(kFrame);
  EXPECT_FALSE(client()->isHitting);
  while (kg::Time::time() - t0 < 4.4) session->Frame(kFrame);
  // The tap at 3.7 s holds the window open for two seconds, past the release, and the opponent,
  // held until 4.5 s, cannot block the attack with a blow of his own.
  EXPECT_TRUE(client()->isHitting);
}

}  // namespace
}  // namespace kg::test
