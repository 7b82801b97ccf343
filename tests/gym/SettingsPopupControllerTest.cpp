// [SettingsPopupController] the music and sound switches on the real game scene: the stored
// states at every start, the 0.3-s lock, the keys, the gym music and the listener volumes; and
// QuitGame saving before the application ends.
#include <gtest/gtest.h>

#include <string>

#include "../story/StorySceneFixture.h"
#include "frame/AudioManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/PopupSetting.h"
#include "gym/SettingsPopupController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Application.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

struct SettingsPopupControllerTest : kg::test::StorySceneFixture {
  SettingsPopupController& C() {
    return *engine->ActiveScene()
                ->Find("SettingsPopupController")
                ->GetComponent<SettingsPopupController>();
  }
  float MusicVolume() { return AudioManager::Instance->idleBGMSource->volume(); }
  static float KnobX(kg::Image* knob) { return knob->transform()->localPosition().x; }
  void OpenPopup() {
    Click("MainCanvas/SettingsButton");
    ASSERT_TRUE(GameUIManager::Instance->settingsPopup->activeSelf());
  }
  PopupSetting& More() {
    return *GameUIManager::Instance->popupSetting->GetComponent<PopupSetting>();
  }
  // Everything that says whether music (or sound) is on, read from both popups and the speakers:
  // the settings popup's flag and status text, the audio popup's stored state, knob look and
  // label, and the volume. Empty when they all agree; else what disagrees.
  std::string Disagreement(bool music) {
    const bool flag =
        (music ? DataManager::Instance->musicStatus : DataManager::Instance->soundStatus) != 0;
    std::string out;
    auto check = [&](const char* what, bool on) {
      if (on != flag) out += std::string(what) + (on ? " on; " : " off; ");
    };
    check("stored state", kg::Prefs::GetInt(music ? "musicState" : "soundState", 0) == 0);
    check("audio knob", (music ? C().btnMusic : C().btnSound)->sprite == C().btnOn);
    check("volume", (music ? MusicVolume() : kg::AudioListener::volume()) > 0.5f);
    kg::Text* status = music ? More().textMusicStatus : More().textSoundStatus;
    check("status text", status->text == "On");
    if (!out.empty()) out = std::string(flag ? "flag on, " : "flag off, ") + out;
    return out;
  }
};

TEST_F(SettingsPopupControllerTest, TheStoredSwitchesTakeEffectAtEveryStartWithoutOpeningThePopup) {
  const struct {
    int musicState, soundState;  // 0 on, 1 off; -1 absent
    float music, listener;
  } cases[] = {{-1, -1, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("musicState " + std::to_string(c.musicState) + ", soundState " +
                 std::to_string(c.soundState));
    // Both keys are removed first, so that a case with -1 really starts without them and does not
    // inherit the previous case's values. Absent keys count as on.
    kg::Prefs::DeleteKey("musicState");
    kg::Prefs::DeleteKey("soundState");
    if (c.musicState >= 0) kg::Prefs::SetInt("musicState", c.musicState);
    if (c.soundState >= 0) kg::Prefs::SetInt("soundState", c.soundState);
    Open();
    Frames(1);  // the zero-length knob moves land
    EXPECT_FALSE(GameUIManager::Instance->settingsPopup->activeSelf());
    EXPECT_FLOAT_EQ(MusicVolume(), c.music);
    EXPECT_FLOAT_EQ(kg::AudioListener::volume(), c.listener);
    // The knobs stand in place, the labels match, both switches take taps.
    EXPECT_FLOAT_EQ(KnobX(C().btnMusic), c.music > 0 ? 69.f : -69.f);
    EXPECT_FLOAT_EQ(KnobX(C().btnSound), c.listener > 0 ? 69.f : -69.f);
    EXPECT_EQ(C().musicOnTxt->activeSelf(), c.music > 0);
    EXPECT_EQ(C().musicOffTxt->activeSelf(), c.music == 0);
    EXPECT_EQ(C().soundOffTxt->activeSelf(), c.listener == 0);
    EXPECT_EQ(C().shapeMusic->sprite, c.music > 0 ? C().shapeOn : C().shapeOff);
    EXPECT_EQ(C().btnSound->sprite, c.listener > 0 ? C().btnOn : C().btnOff);
  }
}

TEST_F(SettingsPopupControllerTest, ATapSwitchesAtOnceAndLocksItsSwitchWhileTheKnobMoves) {
  Open();
  Seconds(0.5);
  OpenPopup();
  for (bool music : {true, false}) {
    SCOPED_TRACE(music ? "music" : "sound");
    const std::string control = music ? "MainCanvas/SettingsPopup/Dialog/MusicSwitch"
                                      : "MainCanvas/SettingsPopup/Dialog/SoundSwitch";
    const char* key = music ? "musicState" : "soundState";
    kg::Image* knob = music ? C().btnMusic : C().btnSound;
    kg::GameObject* offTxt = music ? C().musicOffTxt : C().soundOffTxt;
    auto volume = [&] { return music ? MusicVolume() : kg::AudioListener::volume(); };

    // The time is taken before the tap, so that the waits below count from the moment the lock
    // begins.
    const double t0 = Now();
    Click(control);
    EXPECT_EQ(kg::Prefs::GetInt(key), 1) << "stored at once";
    EXPECT_FLOAT_EQ(volume(), 0);
    EXPECT_EQ(knob->sprite, C().btnOff) << "the look changes before the knob arrives";
    Click(control);  // inside the 0.3 s: ignored
    // Had the second tap been accepted, it would have switched back and stored 0.
    EXPECT_EQ(kg::Prefs::GetInt(key), 1);
    EXPECT_FALSE(offTxt->activeSelf()) << "the off label waits for the knob";
    EXPECT_GT(KnobX(knob), -69.f);
    // 0.4 s after the first tap, the 0.3-s movement and its lock are both over.
    Until(t0, 0.4);
    EXPECT_FLOAT_EQ(KnobX(knob), -69.f);
    EXPECT_TRUE(offTxt->activeSelf());
    Click(control);  // unlocked again: back on
    EXPECT_EQ(kg::Prefs::GetInt(key), 0);
    EXPECT_FLOAT_EQ(volume(), 1);
    // Waits out the lock of the last tap before the other switch has its turn or the final checks
    // run.
    Seconds(0.4);
  }
  // The other switch is never touched by one's taps.
  EXPECT_FLOAT_EQ(MusicVolume(), 1);
  EXPECT_FLOAT_EQ(kg::AudioListener::volume(), 1);
}

// Taps as fast as a finger goes, on either popup's switch: after every tap, and once every knob
// has come to rest, the two popups and the speakers say one thing.
TEST_F(SettingsPopupControllerTest, TheTwoPopupsShowOneStateUnderTapsOfAnySpeed) {
  const struct {
    const char* popup;  // the popup whose switch is tapped
    int taps;
    double gap;  // seconds between two taps
  } cases[] = {{"PopupSetting", 2, 0.1},  {"PopupSetting", 3, 0.02},  {"PopupSetting", 4, 0.25},
               {"SettingsPopup", 2, 0.1}, {"SettingsPopup", 3, 0.02}, {"SettingsPopup", 2, 0.35}};
  for (bool music : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(music ? "music, " : "sound, ") + c.popup + ", " +
                   std::to_string(c.taps) + " taps " + std::to_string(c.gap) + " s apart");
      Open();
      Seconds(0.5);
      // Both popups open, so either switch takes a finger at once.
      Click("MainCanvas/PopupSettingButton");
      GameUIManager::Instance->settingsPopup->SetActive(true);
      GameUIManager::Instance->settingsPopup->SetAsLastSibling();
      if (std::string(c.popup) == "PopupSetting")
        GameUIManager::Instance->popupSetting->SetAsLastSibling();
      const std::string control = std::string("MainCanvas/") + c.popup + "/Dialog/" +
                                  (music ? "MusicSwitch" : "SoundSwitch");
      for (int tap = 0; tap < c.taps; ++tap) {
        Click(control);
        EXPECT_EQ(Disagreement(music), "") << "after tap " << tap + 1;
        Seconds(c.gap);
      }
      Seconds(0.5);
      EXPECT_EQ(Disagreement(music), "") << "at rest";
    }
  }
}

// A save written while the two popups were apart (one key stored, the other never, or both
// stored and different) opens with both popups and the speakers in step: the stored state wins,
// as the newer of the two; a state never stored follows the flag.
TEST_F(SettingsPopupControllerTest, AStoredPairThatDisagreesLoadsInStep) {
  const struct {
    int flag, state;  // musicStatus/soundStatus (1 on) and musicState/soundState (0 on); -1 absent
    bool on;
  } cases[] = {{0, -1, false}, {-1, 1, false}, {1, 1, false}, {0, 0, true}, {1, 0, true}};
  for (bool music : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(music ? "music" : "sound") + " flag " + std::to_string(c.flag) +
                   ", state " + std::to_string(c.state));
      const char* flagKey = music ? "musicStatus" : "soundStatus";
      const char* stateKey = music ? "musicState" : "soundState";
      for (const char* k : {"musicStatus", "soundStatus", "musicState", "soundState"})
        kg::Prefs::DeleteKey(k);
      if (c.flag >= 0) kg::Prefs::SetInt(flagKey, c.flag);
      if (c.state >= 0) kg::Prefs::SetInt(stateKey, c.state);
      Open();
      Frames(1);
      Click("MainCanvas/PopupSettingButton");
      EXPECT_EQ(Disagreement(music), "");
      EXPECT_EQ(
          (music ? DataManager::Instance->musicStatus : DataManager::Instance->soundStatus) != 0,
          c.on);
      EXPECT_EQ(Disagreement(!music), "") << "the other switch untouched and in step";
    }
  }
}

TEST_F(SettingsPopupControllerTest, QuitSavesTheProgressBeforeTheApplicationEnds) {
  float money = 4321;
  for (const char* control :
       {"MainCanvas/SettingsPopup/Dialog/QuitButton", "MainCanvas/PopupExit/Dialog/QuitButton"}) {
    SCOPED_TRACE(control);
    // The amount differs in each round, 5321 and then 6321, so a value saved by the first round
    // cannot satisfy the second.
    money += 1000;
    Open();
    Seconds(0.5);
    GameUIManager::Instance->energyCurrent = money;
    // Setting the field must not save by itself; otherwise the check after the click would prove
    // nothing about quitting.
    ASSERT_NE(kg::Prefs::GetFloat("energyCurrent"), money);
    // The button's grandparent is the popup, which has to be active before its button can be
    // clicked.
    Find(control)->parent()->parent()->SetActive(true);
    Click(control);
    EXPECT_TRUE(kg::Application::quitRequested());
    EXPECT_FLOAT_EQ(kg::Prefs::GetFloat("energyCurrent"), money);
  }
  // The exit popup's other control only closes it.
  Open();
  GameUIManager::Instance->popupExit->SetActive(true);
  Click("MainCanvas/PopupExit/Dialog/StayButton");
  EXPECT_FALSE(GameUIManager::Instance->popupExit->activeSelf());
  // The rounds above did request a quit, so this also relies on Open starting with that request
  // cleared.
  EXPECT_FALSE(kg::Application::quitRequested());
}

}  // namespace
