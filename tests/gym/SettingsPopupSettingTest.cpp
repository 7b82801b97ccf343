// [PopupSetting] the five-switch popup on the real game scene: the HUD control that opens it and
// places the knobs from the saved flags, the toggles, and the privacy link.
#include <gtest/gtest.h>

#include <string>

#include "../story/StorySceneFixture.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/PopupSetting.h"
#include "platform/base/Application.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

// P() finds the component anew through GameUIManager::Instance, so it can be used only after Open
// has built the scene. Shown reads the image's own active flag, which stays as set even while a
// parent is hidden.
struct PopupSettingTest : kg::test::StorySceneFixture {
  PopupSetting& P() { return *GameUIManager::Instance->popupSetting->GetComponent<PopupSetting>(); }
  static float X(kg::Image* knob) { return knob->transform()->localPosition().x; }
  static bool Shown(kg::Image* img) { return img->gameObject()->activeSelf(); }
};

// DataManager loads the five flags saved as "musicStatus" ... "feedbackStatus".
TEST_F(PopupSettingTest, TheHudControlOpensThePopupWithTheKnobsWhereTheSavedFlagsPutThem) {
  // Stored before Open, because the flags are read as the game loads. Off and on alternate, so a
  // knob wired to its neighbour's flag would land on the wrong side.
  kg::Prefs::SetInt("musicStatus", 0);
  kg::Prefs::SetInt("soundStatus", 1);
  kg::Prefs::SetInt("vibrationStatus", 0);
  kg::Prefs::SetInt("notiStatus", 1);
  kg::Prefs::SetInt("feedbackStatus", 0);
  Open();
  Seconds(0.5);
  Click("MainCanvas/PopupSettingButton");
  ASSERT_TRUE(GameUIManager::Instance->popupSetting->activeSelf());
  PopupSetting& p = P();
  // The sign of x also gives the expected state. Music at -45 must show its off image and read
  // "Off"; sound at 45 must hide the image and read "On". Music and sound load at 45 either side
  // of the centre, the other three at 30. Feedback has no status text to compare, hence the null.
  const struct {
    const char* name;
    kg::Image* knob;
    kg::Image* off;
    kg::Text* status;
    float x;
  } rows[] = {
      {"music", p.iconMusic, p.imageMusicOff, p.textMusicStatus, -45},
      {"sound", p.iconSound, p.imageSoundOff, p.textSoundStatus, 45},
      {"vibration", p.iconVibration, p.imageVibrationOff, p.textVibrationStatus, -30},
      {"notifications", p.iconNoti, p.imageNotiOff, p.textNotiStatus, 30},
      {"feedback", p.iconFeedback, p.imageFeedbackOff, nullptr, -30},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_FLOAT_EQ(X(r.knob), r.x);
    EXPECT_EQ(Shown(r.off), r.x < 0);
    if (r.status) {
      EXPECT_EQ(r.status->text, r.x < 0 ? "Off" : "On");
    }
  }
  Seconds(0.5);
  EXPECT_EQ(PopupSetting::Instance, &p) << "set once the popup has run";
  Click("MainCanvas/PopupSetting/Dialog/CloseButton");
  EXPECT_FALSE(GameUIManager::Instance->popupSetting->activeSelf());
}

TEST_F(PopupSettingTest, ATogglesFlipsOneFlagAndMovesItsKnobToThirtyOverAFifthOfASecond) {
  Open();
  Seconds(0.5);
  Click("MainCanvas/PopupSettingButton");
  DataManager& d = *DataManager::Instance;
  PopupSetting& p = P();
  EXPECT_FLOAT_EQ(X(p.iconMusic), 45) << "loaded on";

  // Taken before the click, so time spent in the click itself counts towards the 0.12 and 0.3
  // second marks below.
  const double t0 = Now();
  Click("MainCanvas/PopupSetting/Dialog/MusicSwitch");
  // Flag, image and text are checked with no wait after the click: they change at once and only
  // the knob takes time. At 0.12 s it must be strictly between 45 and -30, and by 0.3 s it must
  // rest at -30.
  EXPECT_EQ(d.musicStatus, 0);
  EXPECT_TRUE(Shown(p.imageMusicOff));
  EXPECT_EQ(p.textMusicStatus->text, "Off");
  Until(t0, 0.12);
  EXPECT_GT(X(p.iconMusic), -30.f);
  EXPECT_LT(X(p.iconMusic), 45.f);
  Until(t0, 0.3);
  EXPECT_FLOAT_EQ(X(p.iconMusic), -30);
  Click("MainCanvas/PopupSetting/Dialog/MusicSwitch");
  Seconds(0.3);
  EXPECT_EQ(d.musicStatus, 1);
  EXPECT_FLOAT_EQ(X(p.iconMusic), 30) << "a toggle ends at 30, not at the loaded 45";

  // Feedback changes its knob, its off image and its flag, nothing else.
  const int others[] = {d.musicStatus, d.soundStatus, d.vibrationStatus, d.notiStatus};
  // Copies, not references, so the comparison below is with the state before the feedback click.
  // Music has been switched off and on again by now, so its copy holds 1.
  const std::string texts[] = {p.textMusicStatus->text, p.textSoundStatus->text,
                               p.textVibrationStatus->text, p.textNotiStatus->text};
  Click("MainCanvas/PopupSetting/Dialog/FeedbackSwitch");
  Seconds(0.3);
  EXPECT_EQ(d.feedbackStatus, 0);
  EXPECT_TRUE(Shown(p.imageFeedbackOff));
  EXPECT_FLOAT_EQ(X(p.iconFeedback), -30);
  const int after[] = {d.musicStatus, d.soundStatus, d.vibrationStatus, d.notiStatus};
  const std::string textsAfter[] = {p.textMusicStatus->text, p.textSoundStatus->text,
                                    p.textVibrationStatus->text, p.textNotiStatus->text};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(after[i], others[i]);
    EXPECT_EQ(textsAfter[i], texts[i]);
  }
  // The flags reach the store with the progress.
  d.SaveData();
  // Each default is the opposite of the value expected, so a key that was never written fails the
  // check instead of passing by its default.
  EXPECT_EQ(kg::Prefs::GetInt("feedbackStatus", 1), 0);
  EXPECT_EQ(kg::Prefs::GetInt("musicStatus", 0), 1);
}

TEST_F(PopupSettingTest, ThePrivacyLinkOpensOnlyAWebAddressFromTheSettings) {
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org/privacy", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Set for each case before Open, so that the scene comes up with this case's address.
    services.emplace().settings.privacyPolicyUrl = c.url;
    Open();  // headless: the addresses are recorded, no browser opens
    Seconds(0.5);
    Click("MainCanvas/PopupSettingButton");
    // Without an address there is no button to press.
    if (!*c.url) {
      // The case ends here, so its `opened` value is never read.
      EXPECT_FALSE(Find("MainCanvas/PopupSetting/Dialog/PrivacyButton")->activeSelf());
      continue;
    }
    // Counted afresh for each case, since only the growth matters: one more for the https address,
    // none for the file one. The assertion also ensures the list has an entry before back() reads
    // it.
    const size_t before = kg::Application::openedUrls().size();
    Click("MainCanvas/PopupSetting/Dialog/PrivacyButton");
    ASSERT_EQ(kg::Application::openedUrls().size(), before + (c.opened ? 1 : 0));
    if (c.opened) {
      EXPECT_EQ(kg::Application::openedUrls().back(), c.url);
    }
  }
}

}  // namespace
