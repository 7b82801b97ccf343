// [Screens] what the interface's scene data promises a player, on the real game scene: the two
// settings popups' music and sound switches move together and really mute, the privacy button
// shows only with an address, the body-part tab of the page on screen looks selected, the client
// buttons stay on the canvas once the slide-in no longer runs, and the level-up popup names the
// level reached and is not silent.
#include <gtest/gtest.h>

#include <string>

#include "../story/StorySceneFixture.h"
#include "frame/AudioManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

struct ScreensTest : kg::test::StorySceneFixture {
  void SetUp() override {
    SeenIntro();
    kg::Prefs::SetInt("tutorialStep", 99);
  }
  std::string Label(const std::string& path) { return Find(path)->GetComponent<kg::Text>()->text; }
  bool Active(const std::string& path) { return Find(path)->activeSelf(); }
};

TEST_F(ScreensTest, EitherPopupsMusicAndSoundSwitchesMuteAndMoveTheOtherPopupsTwin) {
  Open();
  Seconds(0.5);
  DataManager& d = *DataManager::Instance;

  // The settings popup's switch: its own flag as before, and now the real mute with it.
  Click("MainCanvas/PopupSettingButton");
  Click("MainCanvas/PopupSetting/Dialog/MusicSwitch");
  Seconds(0.4);
  EXPECT_EQ(d.musicStatus, 0);
  EXPECT_EQ(kg::Prefs::GetInt("musicState", 0), 1) << "the music really went off";
  Click("MainCanvas/PopupSetting/Dialog/SoundSwitch");
  Seconds(0.4);
  EXPECT_EQ(d.soundStatus, 0);
  EXPECT_FLOAT_EQ(kg::AudioListener::volume(), 0) << "the sound really went off";
  Click("MainCanvas/PopupSetting/Dialog/CloseButton");
  Seconds(0.4);

  // The audio popup shows both off, and turning sound on there turns the other popup's on too.
  Click("MainCanvas/SettingsButton");
  Seconds(0.4);
  EXPECT_TRUE(Active("MainCanvas/SettingsPopup/Dialog/MusicSwitch/OffTxt"));
  EXPECT_TRUE(Active("MainCanvas/SettingsPopup/Dialog/SoundSwitch/OffTxt"));
  Click("MainCanvas/SettingsPopup/Dialog/SoundSwitch");
  Seconds(0.4);
  EXPECT_FLOAT_EQ(kg::AudioListener::volume(), 1);
  EXPECT_EQ(d.soundStatus, 1);
  EXPECT_EQ(d.musicStatus, 0) << "music untouched";
  EXPECT_EQ(kg::Prefs::GetInt("musicState", 0), 1);
}

// A player never reads a note meant for whoever set the game up.
TEST_F(ScreensTest, ThePrivacyButtonShowsOnlyWithAnAddressToOpen) {
  for (const char* url : {"", "https://example.org/privacy"}) {
    SCOPED_TRACE(url);
    services.emplace().settings.privacyPolicyUrl = url;
    Open();
    EXPECT_EQ(Find("MainCanvas/PopupSetting/Dialog/PrivacyButton")->activeSelf(), *url != '\0');
    EXPECT_EQ(Label("MainCanvas/PopupSetting/Dialog/PrivacyButton/Text"), "PRIVACY POLICY");
  }
}

TEST_F(ScreensTest, TheLevelUpPopupNamesTheLevelReachedAndSoundsWhenItComesUp) {
  kg::Prefs::SetFloat("playerExp", 1e6f);
  kg::Prefs::SetInt("playerLevel", 3);
  Open();
  Seconds(3);
  kg::AudioSource* ui = AudioManager::Instance->UISoundSource;
  ASSERT_NE(ui, nullptr);
  ui->Stop();
  Click("MainCanvas/LevelPanel/LevelUpBtn");
  Seconds(0.1);
  EXPECT_EQ(Label("MainCanvas/LevelUpPopup/Dialog/NewLevel"), "LEVEL 4");
  EXPECT_TRUE(ui->isPlaying());
  EXPECT_EQ(ui->clip, AudioManager::Instance->collectClick);
}

TEST_F(ScreensTest, TheTabOfThePageOnScreenLooksSelected) {
  Open();
  Seconds(3);  // past the HUD's pop-in
  const char* tabs[] = {"MainCanvas/BodyPartTabs/ButtonArm", "MainCanvas/BodyPartTabs/ButtonLeg",
                        "MainCanvas/BodyPartTabs/ButtonBody"};
  for (int chosen : {1, 2, 0}) {
    Click(tabs[chosen]);
    Seconds(0.8);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Find(tabs[i])->GetComponent<kg::Image>()->sprite,
                i == chosen ? "tab_selected" : "tab_unselected")
          << "chosen " << chosen << ", tab " << i;
  }
}

TEST_F(ScreensTest, TheClientButtonsRestOnTheCanvasWhenTheSlideInDoesNotRun) {
  kg::Prefs::SetInt("newCustomerBoard", 1);
  kg::Prefs::SetInt("lastUnlockedClient", 1);
  Open();
  Seconds(3);
  const kg::Rect canvas{0, 0, 1242, 2208};
  for (const char* path : {"MainCanvas/ClientNameBtn", "MainCanvas/BtnInfo"}) {
    const kg::Rect r = *events->ScreenRectOf(Find(path));
    EXPECT_EQ(r.Intersect(canvas), r) << path << " reaches past the canvas edge";
    Click(path);  // and a finger can press it
    Seconds(0.5);
  }
}

}  // namespace
