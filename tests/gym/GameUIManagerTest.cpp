// [GameUIManager] the HUD on a small real scene: start-up load and first-start money, pages,
// EXP and level-up claims (plain, with the video, growth), fight rewards, power, panels.
#include "gym/GameUIManager.h"

#include <gtest/gtest.h>

#include "content/GameScene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/GymServices.h"
#include "content/Scenes.h"
#include "data/CurrencyManager.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/GymController.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "platform/base/Application.h"
#include "platform/input/Input.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Widgets.h"
#include "ui/UIAnimations.h"

namespace {

// Builds a small scene by hand, runs it frame by frame on an in-memory store, and checks the HUD's
// fields and widgets, the stored values and the logged events. A case first sets the store,
// `config` and `tweak`, then calls Start, which replaces the runtime, loads the scene and runs one
// frame; after that it calls the HUD's methods and lets time pass with Seconds. The store outlives
// each runtime, so a second Start acts as a later launch. References from Start end with that run
// or with a scene reload, after which Hud() finds the current object. Time moves in steps of
// kFrame, so Seconds(0.25) is 15 frames.
constexpr double kFrame = 1.0 / 60;

// The money, level and panel parts of the game scene, with the HUD's texts and popups.
struct HudTest : ::testing::Test {
  // Declared before `runtime`, so it is destroyed after it; the runtime holds on to this store.
  std::unique_ptr<kg::PrefsStore> store = kg::PrefsStore::OpenInMemory();
  kg::Runtime::Config config = [] {
    kg::Runtime::Config c;
    // A fixed seed keeps the random draws the same from one test run to the next.
    c.seed = 3;
    return c;
  }();
  // Bound to the store between runs too, so what a test stores before Start the run finds.
  std::unique_ptr<kg::Runtime> runtime = std::make_unique<kg::Runtime>(*store, config);
  kg::Engine* engine = nullptr;               // the open run's
  std::function<void(GameUIManager&)> tweak;  // scene values a case sets before Awake

  // Later runs play on `next`, as a new install would.
  void UseStore(std::unique_ptr<kg::PrefsStore> next) {
    // The old runtime must go first, since the assignment below destroys the store it is bound to.
    runtime.reset();
    store = std::move(next);
    runtime = std::make_unique<kg::Runtime>(*store, config);
  }

  // Static, so that what it builds depends on its arguments alone; it runs again at each load of
  // the scene.
  static void BuildScene(kg::Scene& s, const std::function<void(GameUIManager&)>& tweak) {
    content::BuildTables(s);
    content::BuildGymServices(s);
    s.CreateObject("ArmPanel")->AddComponent<ArmManager>();
    s.CreateObject("LegPanel")->AddComponent<LegManager>();
    s.CreateObject("BodyPanel")->AddComponent<BodyManager>();
    s.CreateObject("Gym")->AddComponent<GymController>();

    auto* gm = s.CreateObject("GameUIManager")->AddComponent<GameUIManager>();
    kg::GameObject* canvas = s.CreateObject("MainCanvas");
    gm->mainCanvas = canvas;
    auto text = [&](const char* name) {
      return s.CreateObject(name, canvas)->AddComponent<kg::Text>();
    };
    auto object = [&](const char* name, bool active) {
      kg::GameObject* o = s.CreateObject(name, canvas);
      o->SetActive(active);
      return o;
    };
    gm->textEnergyCurrent = text("TextEnergyCurrent");
    gm->powerTxt = text("PowerTxt");
    gm->playerLevelTxt = text("PlayerLevelTxt");
    gm->levelUpRewardCashTxt = text("LevelUpRewardCashTxt");
    gm->expBar = s.CreateObject("ExpBar", canvas)->AddComponent<kg::Image>();
    gm->expBar->type = kg::ImageType::Filled;
    gm->txtLevel = object("TxtLevel", true);
    gm->levelUpBtn = object("LevelUpBtn", false);
    // The component sits on the hidden level-up button itself, so it is active only while the
    // button is.
    gm->levelUpBar = gm->levelUpBtn->AddComponent<UIAnimations>();
    gm->levelUpPopup = object("LevelUpPopup", false);
    gm->popupExit = object("PopupExit", false);
    gm->popupEnergy = object("PopupEnergy", false);
    gm->bottom = object("Bottom", true);
    // The strip starts at y = -560, and the page test checks that moving it sideways leaves this
    // height alone.
    gm->bottom->transform().SetLocalPosition({0, -560, 0});
    gm->championPanel = object("ChampionPanel", false);
    gm->excercisePanel = object("ExcercisePanel", true);
    gm->championSelectImg = s.CreateObject("ChampionTab", canvas)->AddComponent<kg::Image>();
    gm->excerciseSelectImg = s.CreateObject("ExcerciseTab", canvas)->AddComponent<kg::Image>();
    // Sprites are compared by name, so any two distinct names will do to tell the tabs apart.
    gm->selectedPanel = "tab_selected";
    gm->notSelectedPanel = "tab_unselected";
    // The order here is the order in which the elements pop in, as the pop-in test expects.
    for (const char* name : {"MoneyPanel", "LevelPanel"})
      gm->uiTweenAnim.push_back(object(name, true)->AddComponent<UIAnimations>());
    if (tweak) tweak(*gm);
  }

  // Opens the scene as the game does (build index 1) and runs its first frame.
  GameUIManager& Start() {
    runtime.reset();  // one run at a time: the old one ends before the next begins
    runtime = std::make_unique<kg::Runtime>(*store, config);
    engine = &runtime->engine();
    content::RunStartupHook();
    // The builder is called at each load, so a reload within a run makes new objects under their
    // built names and applies `tweak` again, as it stands at that moment.
    engine->RegisterScene(1, "Game", [this](kg::Scene& s) { BuildScene(s, tweak); });
    engine->LoadSceneNow(1);
    runtime->Frame(kFrame);
    return *GameUIManager::Instance;
  }
  void Seconds(double s) {
    // Rounded rather than truncated, because a quotient such as 0.4 / kFrame may fall just short
    // of 24 and lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(s / kFrame)); i < n; ++i)
      runtime->Frame(kFrame);
  }
  // A player at level 1 with the experience for level 2 and no money opens the level-up and
  // asks for the doubled reward; the video (whatever the ad service does) has had its time.
  GameUIManager& ClaimALevelUpDoubled() {
    // Marks the first start as done, so that no starting money is added to the 0 stored below.
    kg::Prefs::SetInt("firstTimePlayer", 1);
    kg::Prefs::SetInt("playerLevel", 1);
    kg::Prefs::SetFloat("playerExp", 125);
    kg::Prefs::SetFloat("energyCurrent", 0);
    GameUIManager& gm = Start();
    Seconds(1);  // the rewarded video loads
    gm.levelUpBarClicked();
    gm.onClickX2LevelReward();
    Seconds(3);
    return gm;
  }
  static GameUIManager& Hud() { return *GameUIManager::Instance; }
  static int Count(const std::string& event) {
    int n = 0;
    for (const auto& e : kg::Services::Analytics().events()) n += e.name == event;
    return n;
  }
  // Each match overwrites the one before, so the latest event wins; null when there is none. Use
  // the pointer before more events are logged.
  static const kg::Analytics::Event* Last(const std::string& event) {
    const kg::Analytics::Event* found = nullptr;
    for (const auto& e : kg::Services::Analytics().events())
      if (e.name == event) found = &e;
    return found;
  }
};

// --- Start-up --------------------------------------------------------------------------------

TEST_F(HudTest, FirstStartGrantsTheMoneyOnceAndSavesItAtOnce) {
  for (const bool hack : {false, true}) {
    SCOPED_TRACE(hack ? "hack" : "plain");
    // Each pass needs an empty store: the first pass leaves firstTimePlayer set, and the second
    // would then get no grant.
    UseStore(kg::PrefsStore::OpenInMemory());
    tweak = [hack](GameUIManager& gm) { gm.hack = hack; };
    const double grant = hack ? 100.0 * 666 : 100.0;

    EXPECT_DOUBLE_EQ(Start().energyCurrent, grant);
    EXPECT_EQ(kg::Prefs::GetInt("firstTimePlayer"), 1);
    // In the store already, before any pause, quit or autosave.
    EXPECT_FLOAT_EQ(kg::Prefs::GetFloat("energyCurrent"), static_cast<float>(grant));

    EXPECT_DOUBLE_EQ(Start().energyCurrent, grant);  // a second start adds nothing
  }
}

TEST_F(HudTest, StartLoadsTheStoredProgressIntoTheHud) {
  kg::Prefs::SetInt("firstTimePlayer", 1);
  kg::Prefs::SetInt("playerLevel", 4);
  kg::Prefs::SetFloat("playerExp", 100);
  kg::Prefs::SetInt("playerPower", 77);
  // 1234.5 has an exact float form, so the comparison below can be exact after the trip through
  // the store.
  kg::Prefs::SetFloat("energyCurrent", 1234.5f);
  GameUIManager& gm = Start();
  EXPECT_TRUE(gm.progressLoaded);
  EXPECT_EQ(gm.playerLevel, 4);
  EXPECT_FLOAT_EQ(gm.playerExp, 100);
  EXPECT_DOUBLE_EQ(gm.energyCurrent, 1234.5);
  EXPECT_EQ(gm.powerTxt->text, "77");
  EXPECT_EQ(gm.playerLevelTxt->text, "4");
  EXPECT_EQ(gm.textEnergyCurrent->text, CurrencyManager::Convert(1234.5));
  EXPECT_FALSE(gm.maxEXP);
  Seconds(0.5);
  // A level needs 125 x its number, so level 4 needs 500 and 100 points fill a fifth of the bar.
  // The wait above lets the fill tween finish.
  EXPECT_NEAR(gm.expBar->fillAmount, 100.0f / 500, 1e-5);

  const auto* start = Last("game_start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(Count("game_start"), 1);
  // An assertion that stops the test, because the next line indexes into the list.
  ASSERT_EQ(start->params.size(), 3u);
  EXPECT_EQ(start->params[0].key, "levelArm");
}

TEST_F(HudTest, MoneyBeyondFloatPrecisionComesBackExact) {
  kg::Prefs::SetInt("firstTimePlayer", 1);
  kg::Prefs::SetFloat("energyCurrent", 16777216.f);  // 2^24 + 1 narrowed
  // The text copy carries the digits the float lost; the start must take the amount from it and
  // not from the rounded 16777216.
  kg::Prefs::SetString("energyCurrentExact", "16777217");
  EXPECT_DOUBLE_EQ(Start().energyCurrent, 16777217.0);
  // 16777217.25 fits a double but not a float, so the second start can only get it from a text
  // copy that SaveData has brought up to date.
  Hud().AddEnergy(0.25);
  DataManager::Instance->SaveData();
  EXPECT_DOUBLE_EQ(Start().energyCurrent, 16777217.25);
}

TEST_F(HudTest, TheSavedPageReopensWithoutASlide) {
  // Pages are 1242 apart, so page 2 lies at -2484. The stored numbers 3 and -1 name no page and
  // fall back to page 0.
  const struct {
    int stored;
    float x;
    const char* event;
  } cases[] = {
      {0, 0, "exercise_arm_click"},      {1, -1242, "exercise_leg_click"},
      {2, -2484, "exercise_body_click"}, {3, 0, "exercise_arm_click"},
      {-1, 0, "exercise_arm_click"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    kg::Prefs::SetInt("numPartOpening", c.stored);
    GameUIManager& gm = Start();
    EXPECT_FLOAT_EQ(gm.bottom->transform().localPosition().x, c.x);
    EXPECT_FLOAT_EQ(gm.bottom->transform().localPosition().y, -560);
    Seconds(0.25);  // half-way through a slide, if there were one
    EXPECT_FLOAT_EQ(gm.bottom->transform().localPosition().x, c.x);
    // Reopening a page logs its click event once, though no tab was pressed.
    EXPECT_EQ(Count(c.event), 1);
    // The page number is worked back from the position (2484 / 1242 = 2), so for 3 and -1 it must
    // have been corrected to 0.
    EXPECT_EQ(DataManager::Instance->numPartOpening, static_cast<int>(-c.x / 1242));
  }
}

TEST_F(HudTest, ATabSlidesTheStripToItsPageAndRemembersIt) {
  GameUIManager& gm = Start();
  gm.OnClickButtonBody();
  // Strictly between the two ends at this point, which shows that the strip slides and does not
  // jump.
  Seconds(0.25);
  const float midway = gm.bottom->transform().localPosition().x;
  EXPECT_LT(midway, 0);
  EXPECT_GT(midway, -2484);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(gm.bottom->transform().localPosition().x, -2484);
  EXPECT_EQ(DataManager::Instance->numPartOpening, 2);
  const auto* e = Last("exercise_body_click");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->params[0].key, "levelSpeed");
}

TEST_F(HudTest, HudElementsPopInOneAfterAnother) {
  GameUIManager& gm = Start();
  auto scale = [&](int i) { return gm.uiTweenAnim[i]->transform()->localScale().x; };
  // Start has already run a frame, so the elements must be shrunk to nothing by then, before their
  // pops begin.
  EXPECT_EQ(scale(0), 0);
  EXPECT_EQ(scale(1), 0);
  Seconds(0.2);  // the first pop began at 0.15 s
  EXPECT_GT(scale(0), 0);
  EXPECT_EQ(scale(1), 0);
  // At 0.4 s in all, the second pop has begun too; at 0.2 s it had not.
  Seconds(0.2);
  EXPECT_GT(scale(1), 0);
}

// --- Money -----------------------------------------------------------------------------------

TEST_F(HudTest, HackMultipliesGainsButNeverSpending) {
  for (const bool hack : {false, true}) {
    SCOPED_TRACE(hack);
    GameUIManager& gm = Start();
    // Set after Start, so it does not touch the starting money; the balance is then cleared for
    // round figures.
    gm.hack = hack;
    gm.energyCurrent = 0;
    gm.AddEnergy(10);
    // With hack a gain of 10 becomes 10 x 666 = 6660, while spending 10 takes off just 10.
    EXPECT_DOUBLE_EQ(gm.energyCurrent, hack ? 6660 : 10);
    gm.SpendEnergy(10);
    EXPECT_DOUBLE_EQ(gm.energyCurrent, hack ? 6650 : 0);
    gm.SpendEnergy(5);  // checks nothing: callers test affordability
    EXPECT_DOUBLE_EQ(gm.energyCurrent, hack ? 6645 : -5);
  }
}

// --- Level -----------------------------------------------------------------------------------

TEST_F(HudTest, TheBarFillsThenOffersTheLevelUpAndDropsFurtherExp) {
  GameUIManager& gm = Start();
  gm.gainEXP(100);
  Seconds(0.4);
  // A new player is at level 1, which needs 125 points: 100 / 125 = 0.8.
  EXPECT_NEAR(gm.expBar->fillAmount, 0.8f, 1e-5);
  // Stored by the gain itself, with no call to SaveData.
  EXPECT_FLOAT_EQ(kg::Prefs::GetFloat("playerExp"), 100);

  // 100 + 25 is exactly 125, so reaching the need is enough to fill the bar.
  gm.gainEXP(25);
  EXPECT_TRUE(gm.maxEXP);
  // The full bar is drawn empty, as the level-up button takes the place of the level texts.
  EXPECT_EQ(gm.expBar->fillAmount, 0);
  EXPECT_TRUE(gm.levelUpBtn->activeSelf());
  EXPECT_FALSE(gm.playerLevelTxt->gameObject()->activeSelf());
  EXPECT_FALSE(gm.txtLevel->activeSelf());
  Seconds(0.4);  // the fill tween of the earlier gain must not draw over the empty bar
  EXPECT_EQ(gm.expBar->fillAmount, 0);

  // While a level-up waits to be claimed, a gain changes neither the field nor the store: still
  // 125, not 150.
  gm.gainEXP(25);
  EXPECT_FLOAT_EQ(gm.playerExp, 125);
  EXPECT_FLOAT_EQ(kg::Prefs::GetFloat("playerExp"), 125);
}

TEST_F(HudTest, AStoredFullBarIsReadyRightAfterStart) {
  kg::Prefs::SetInt("playerLevel", 2);
  // Level 2 needs 250, so 300 is past full. No gain follows, so the start itself has to notice it.
  kg::Prefs::SetFloat("playerExp", 300);
  GameUIManager& gm = Start();
  EXPECT_TRUE(gm.maxEXP);
  EXPECT_TRUE(gm.levelUpBtn->activeSelf());
}

// The popup's figure is what Claim pays: 100 x the new level (a figure shown but not paid
// would be a promise broken at the first level-up).
TEST_F(HudTest, ThePopupShowsExactlyWhatTheClaimPays) {
  // The pay follows the level reached: from level 4 it is 100 x 5 = 500. With hack the shown
  // figure already holds the factor, 200 x 666 = 133200, and the claim must not apply it again.
  const struct {
    int level;
    bool hack;
    const char* shown;
    double plain;
  } cases[] = {{1, false, "200", 200},
               {4, false, "500", 500},
               {29, false, "3000", 3000},
               {1, true, "133200", 133200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.hack ? " hack" : ""));
    // Captures the flag by value, because the function is kept in the fixture beyond this pass of
    // the loop.
    tweak = [hack = c.hack](GameUIManager& gm) { gm.hack = hack; };
    kg::Prefs::SetInt("firstTimePlayer", 1);
    kg::Prefs::SetInt("playerLevel", c.level);
    // Exactly the points the level needs, for instance 125 x 29 = 3625, so the level-up is ready
    // at the start.
    kg::Prefs::SetFloat("playerExp", 125.f * static_cast<float>(c.level));
    kg::Prefs::SetFloat("energyCurrent", 0);
    GameUIManager& gm = Start();
    gm.levelUpBarClicked();
    EXPECT_EQ(gm.levelUpRewardCashTxt->text, c.shown);
    EXPECT_TRUE(gm.levelUpPopup->activeSelf());

    // Hiding the popup is the plain claim: it pays, raises the level, clears the points and puts
    // the level texts back.
    gm.HideLevelUpPopup();
    EXPECT_DOUBLE_EQ(gm.energyCurrent, c.plain);
    EXPECT_EQ(gm.playerLevel, c.level + 1);
    EXPECT_EQ(gm.playerExp, 0);
    EXPECT_EQ(kg::Prefs::GetInt("playerLevel"), c.level + 1);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(kg::Prefs::GetFloat("playerExp", -1), 0);
    EXPECT_EQ(gm.playerLevelTxt->text, std::to_string(c.level + 1));
    EXPECT_FALSE(gm.maxEXP);
    EXPECT_FALSE(gm.levelUpPopup->activeSelf());
    EXPECT_FALSE(gm.levelUpBtn->activeSelf());
    EXPECT_TRUE(gm.playerLevelTxt->gameObject()->activeSelf());
    EXPECT_TRUE(gm.txtLevel->activeSelf());
  }
}

TEST_F(HudTest, TheDoubledClaimPaysOnlyWhenTheVideoIsWatched) {
  // The doubled reward for reaching level 2 is 2 x 200 = 400. In the other three modes nothing is
  // paid, the level stays at 1 and the popup stays open, so the plain claim can still be made.
  const struct {
    kg::AdMode mode;
    double money;
    bool popupOpen;
  } cases[] = {
      {kg::AdMode::Fill, 400, false},
      {kg::AdMode::CloseEarly, 0, true},
      {kg::AdMode::NoFill, 0, true},
      {kg::AdMode::FailShow, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(kg::AdService::ModeName(c.mode)));
    // emplace starts from default settings in each pass. It has to come before the call below,
    // since Start hands `config` to the new runtime.
    config.services.emplace().ads.mode = c.mode;
    GameUIManager& gm = ClaimALevelUpDoubled();
    EXPECT_DOUBLE_EQ(gm.energyCurrent, c.money);
    EXPECT_EQ(gm.playerLevel, c.popupOpen ? 1 : 2);
    EXPECT_EQ(gm.levelUpPopup->activeSelf(), c.popupOpen);
  }
}

// Pressing X2 and then Claim (or a doubled reward arriving after a plain claim) is one claim.
// Its reward is written in the claim's own frame, beside the new level.
TEST_F(HudTest, ALevelUpIsClaimedOnceAndItsRewardIsStoredWithTheLevel) {
  GameUIManager& gm = ClaimALevelUpDoubled();
  // The calls below show something only if the doubled claim has already gone through.
  ASSERT_EQ(gm.playerLevel, 2);
  EXPECT_EQ(kg::Prefs::GetInt("playerLevel"), 2);
  // Read without a SaveData call, and with -1 as default so that a missing key cannot pass.
  EXPECT_EQ(kg::Prefs::GetFloat("energyCurrent", -1), 400);

  gm.HideLevelUpPopup();  // the Claim pressed after the doubled claim
  gm.claimRewardX2();     // a second doubled reward
  EXPECT_EQ(gm.playerLevel, 2);
  EXPECT_DOUBLE_EQ(gm.energyCurrent, 400);
  EXPECT_EQ(kg::Prefs::GetInt("playerLevel"), 2);
}

TEST_F(HudTest, TheGrowthClaimSavesItsRewardIntoTheReloadedScene) {
  kg::Prefs::SetInt("firstTimePlayer", 1);
  kg::Prefs::SetInt("playerLevel", 10);
  // Level 10 needs 125 x 10 = 1250 points, so the claim is ready at the start.
  kg::Prefs::SetFloat("playerExp", 1250);
  kg::Prefs::SetFloat("energyCurrent", 50);
  GameUIManager& first = Start();
  // The claim that makes the character grow happens at the scene's levelUp, which must match the
  // level stored above.
  ASSERT_EQ(first.levelUp, 10);
  first.gameObject()->SetName("Replaced");  // a reloaded scene brings its own, named as built
  first.HideLevelUpPopup();
  runtime->Frame(kFrame);  // the reload happens at the end of the claim's frame
  runtime->Frame(kFrame);

  // Fetched anew, since `first` belongs to the scene that was replaced.
  GameUIManager& reloaded = Hud();
  ASSERT_EQ(reloaded.gameObject()->name(), "GameUIManager");
  EXPECT_EQ(kg::Prefs::GetInt("playerSize"), 2);
  EXPECT_EQ(reloaded.playerLevel, 11);
  // The reward for level 11 is 1100, on top of the 50 stored before. The new scene reads its money
  // from the store, so the claim must have saved before the reload.
  EXPECT_DOUBLE_EQ(reloaded.energyCurrent, 50 + 1100);
  EXPECT_EQ(GymController::Instance()->currentCharSize, CharacterSize::Big);
}

TEST_F(HudTest, AFightPaysBySizeAndResultThenReloads) {
  // The pay is a table of result and size, not one base times a factor: a win pays more when big,
  // a loss pays less.
  const struct {
    bool win;
    CharacterSize size;
    double paid;
  } cases[] = {
      {true, CharacterSize::Small, 500},
      {true, CharacterSize::Big, 1000},
      {false, CharacterSize::Small, 200},
      {false, CharacterSize::Big, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.win ? "win " : "loss ") +
                 (c.size == CharacterSize::Big ? "big" : "small"));
    // The passes share one store, so each writes the money and size it depends on; size 2 is big
    // and 0 is small.
    kg::Prefs::SetInt("firstTimePlayer", 1);
    kg::Prefs::SetFloat("energyCurrent", 0);
    kg::Prefs::SetInt("playerSize", c.size == CharacterSize::Big ? 2 : 0);
    GameUIManager& gm = Start();
    gm.gameObject()->SetName("Replaced");
    gm.claimRewardFight(c.win);
    // Paid within the call, before the frame that reloads the scene.
    EXPECT_DOUBLE_EQ(gm.energyCurrent, c.paid);
    runtime->Frame(kFrame);
    runtime->Frame(kFrame);
    EXPECT_EQ(Hud().gameObject()->name(), "GameUIManager");
    // The same sum after the reload shows that it was saved and was not paid twice.
    EXPECT_DOUBLE_EQ(Hud().energyCurrent, c.paid);
  }
}

TEST_F(HudTest, PowerRisesByFiveToSevenAndIsStored) {
  GameUIManager& gm = Start();
  int seen[3] = {};
  // A new player's power is 50, the base for the first rise.
  int power = 50;
  for (int i = 0; i < 60; ++i) {
    gm.IncreasePower();
    const int now = std::stoi(gm.powerTxt->text);
    ASSERT_GE(now - power, 5);
    ASSERT_LE(now - power, 7);
    // Rises of 5, 6 and 7 map to slots 0 to 2; the two assertions above stop the test before an
    // index could fall outside.
    ++seen[now - power - 5];
    power = now;
    EXPECT_EQ(kg::Prefs::GetInt("playerPower"), power);
  }
  // Over 60 draws each of the three rises has to turn up at least once.
  for (int s : seen) EXPECT_GT(s, 0);

  // The label is the input as well as the output: the current power is parsed from its text. Here
  // a letter O follows the 5, and the call must throw instead of counting on from 5.
  gm.powerTxt->text = "5O";
  EXPECT_THROW(gm.IncreasePower(), std::logic_error);
}

// --- Panels ----------------------------------------------------------------------------------

TEST_F(HudTest, TheBackKeyShowsTheExitPopupOnAndroidOnly) {
  for (const auto platform : {kg::RuntimePlatform::Desktop, kg::RuntimePlatform::Android}) {
    // Set before Start, because the platform is passed to the runtime when it is made.
    config.platform = platform;
    GameUIManager& gm = Start();
    // The key press is handled in the frame that follows, so the popup is checked after it.
    kg::Input::PressKey(kg::KeyCode::Escape);
    runtime->Frame(kFrame);
    EXPECT_EQ(gm.popupExit->activeSelf(), platform == kg::RuntimePlatform::Android);
  }
}

TEST_F(HudTest, TheLowerTabsMirrorOnlyWhenTheyChange) {
  GameUIManager& gm = Start();
  gm.ShowChampionPanel();
  EXPECT_EQ(gm.championSelectImg->transform()->localScale().x, -1);
  EXPECT_EQ(gm.excerciseSelectImg->transform()->localScale().x, -1);
  EXPECT_EQ(gm.championSelectImg->sprite, "tab_selected");
  EXPECT_EQ(gm.excerciseSelectImg->sprite, "tab_unselected");
  EXPECT_TRUE(gm.championPanel->activeSelf());
  EXPECT_FALSE(gm.excercisePanel->activeSelf());

  // A marker value: mirroring leaves 1 or -1, so a second mirroring could not go unseen.
  gm.championSelectImg->transform()->SetLocalScale({-2, 1, 1});
  gm.ShowChampionPanel();  // already shown: no second mirroring
  EXPECT_EQ(gm.championSelectImg->transform()->localScale().x, -2);

  gm.ShowExcercisePanel();
  // From -2 the result is 1 and not 2, so mirroring sets a unit scale of the opposite sign rather
  // than multiplying by -1.
  EXPECT_EQ(gm.championSelectImg->transform()->localScale().x, 1);
  EXPECT_EQ(gm.excerciseSelectImg->sprite, "tab_selected");
  EXPECT_TRUE(gm.excercisePanel->activeSelf());
  EXPECT_FALSE(gm.championPanel->activeSelf());
}

}  // namespace
