#include "content/GymHud.h"

#include <array>
#include <string>

#include "content/GymServices.h"
#include "content/GymWorld.h"
#include "content/PageSpacer.h"
#include "content/SceneKit.h"
#include "data/CurrencyManager.h"
#include "frame/AudioManager.h"
#include "gym/AutoFlyEnergy.h"
#include "gym/ExerciseBarController.h"
#include "gym/ExerciseContentController.h"
#include "gym/GameUIManager.h"
#include "gym/OfflineEarnings.h"
#include "gym/PaceDisplay.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Widgets.h"
#include "ui/LiveText.h"
#include "ui/MoneyCounter.h"
#include "ui/PageTabs.h"
#include "ui/PopupView.h"
#include "ui/UIAnimations.h"

namespace content {

namespace {

// The upgrade pages lie a screen's width apart along their strip, so only one is ever in view.
float PageSpacing() {
  return kg::Screen::width();
}
constexpr float kEntryWidth = ExerciseBarController::entryWidth;

// The HUD's pop: a short overshoot, then a settle.
UIAnimations* Pop(kg::GameObject* go) {
  // Adds a new component on each call, so call it once per object and keep the result. The two
  // phases together take 0.22.
  auto* a = go->AddComponent<UIAnimations>();
  a->scaleUpBigDur = 0.12f;
  a->scaleDownToDesiredScaleDur = 0.1f;
  return a;
}

kg::Image* BottomBand(kg::Image* band) {
  kg::SetAnchor(band->gameObject(), kg::Anchor::Bottom, true);
  return band;
}

// One row of the exercise list. Its position in kEntries decides its slot, its place in the
// controller's lists and, for entry 0, that it starts unlocked.
struct ExerciseEntry {
  Exercises exercise;
  const char* name;
  const char* icon;
  float cost;
};

// Entry 0 is free; entry 1 is the tutorial's exercise step, bought with the first minute's money;
// the prices rise along the list; the placeholder closes it.
constexpr std::array<ExerciseEntry, 8> kEntries{{
    {Exercises::Arm1, "Dumbbell Curl", "exercise_arm1", 0},
    {Exercises::Arm2, "Barbell Curl", "exercise_arm2", 100},
    {Exercises::Arm3, "Cable Pull", "exercise_arm3", 1500},
    {Exercises::Leg1, "Squat", "exercise_leg1", 4000},
    {Exercises::Leg2, "Leg Press", "exercise_leg2", 10000},
    {Exercises::Leg3, "Lunge", "exercise_leg3", 25000},
    {Exercises::Body1, "Bench Press", "exercise_body1", 60000},
    {Exercises::ComingSoon, "Coming Soon", "exercise_coming_soon", 150000},
}};

void BuildTopBar(kg::Scene& s, kg::GameObject* canvas, GameUIManager* gm, GymHudRefs& refs) {
  // The top bar keeps to the top of the screen, the panels and tabs to its bottom; the gym
  // fills what lies between.
  kg::Image* money = Pin(
      MakeImage(s, "MoneyPanel", canvas, {-330, 990}, {520, 120}, palette::kNight, "panel_rounded"),
      kg::Anchor::Top);
  money->raycastTarget = false;
  refs.moneyIcon =
      MakeImage(s, "MoneyIcon", money->gameObject(), {-200, 0}, {96, 96}, palette::kGold, "coin")
          ->gameObject();
  gm->textEnergyCurrent = MakeText(s, "TextEnergyCurrent", money->gameObject(), {50, 0}, {380, 100},
                                   "0", 64, {0, 0, 0, 0});
  gm->textEnergyCurrent->bold = true;
  // The game's money text holds the whole amount at once; players see it counted in.
  kg::Text* shown = MakeText(s, "Shown", gm->textEnergyCurrent->gameObject(), {0, 0}, {380, 100},
                             "0", 64, palette::kGold);
  shown->bold = true;
  auto* counter = shown->gameObject()->AddComponent<MoneyCounter>();
  counter->text = shown;
  counter->money = [gm] { return gm->energyCurrent; };
  counter->format = [](double v) { return CurrencyManager::Convert(v); };
  // The number pops on every pay-out, not the panel: a popped panel would cross the canvas edge
  // and the level panel beside it.
  refs.moneyCount = Pop(gm->textEnergyCurrent->gameObject());
  counter->pop = refs.moneyCount;
  counter->coinTarget = refs.moneyIcon;
  refs.moneyCounter = counter;

  kg::Image* level = Pin(
      MakeImage(s, "LevelPanel", canvas, {260, 990}, {560, 120}, palette::kNight, "panel_rounded"),
      kg::Anchor::Top);
  level->raycastTarget = false;
  kg::GameObject* lv = level->gameObject();
  MakeImage(s, "ExpBarBackground", lv, {60, 0}, {380, 44}, {1, 1, 1, 0.25f}, "bar")->raycastTarget =
      false;
  gm->expBar = MakeImage(s, "ExpBar", lv, {60, 0}, {380, 44}, palette::kGreen, "bar");
  gm->expBar->type = kg::ImageType::Filled;
  gm->expBar->fillAmount = 0;
  gm->expBar->raycastTarget = false;
  gm->txtLevel =
      MakeText(s, "TxtLevel", lv, {-220, 22}, {100, 50}, "LV", 36, palette::kCream)->gameObject();
  gm->playerLevelTxt =
      MakeText(s, "PlayerLevelTxt", lv, {-220, -22}, {100, 60}, "1", 52, palette::kCream);
  gm->playerLevelTxt->bold = true;
  kg::Button* levelUp =
      Wire(MakeButton(s, "LevelUpBtn", lv, {-200, 0}, {150, 100}, palette::kGold, "UP!", 48),
           "GameUIManager.levelUpBarClicked", [gm] { gm->levelUpBarClicked(); });
  gm->levelUpBtn = levelUp->gameObject();
  gm->levelUpBar = Pop(gm->levelUpBtn);
  gm->levelUpBtn->SetActive(false);

  kg::Image* power = Pin(
      MakeImage(s, "PowerPanel", canvas, {-410, 860}, {360, 90}, palette::kRed, "panel_rounded"),
      kg::Anchor::Top);
  power->raycastTarget = false;
  // The fist is the power number's icon; the word says what the number is.
  MakeImage(s, "PowerIcon", power->gameObject(), {-140, 0}, {70, 70}, palette::kCream, "fist")
      ->raycastTarget = false;
  MakeText(s, "PowerLabel", power->gameObject(), {-30, 0}, {140, 60}, "POWER", 32, palette::kCream)
      ->bold = true;
  gm->powerTxt =
      MakeText(s, "PowerTxt", power->gameObject(), {110, 0}, {130, 80}, "50", 52, palette::kCream);
  gm->powerTxt->bold = true;

  gm->uiTweenAnim = {Pop(money->gameObject()), Pop(lv), Pop(power->gameObject())};
}

PageTabs* BuildBodyPartTabs(kg::Scene& s, kg::GameObject* canvas, GameUIManager* gm) {
  kg::GameObject* tabs =
      Pin(MakeRect(s, "BodyPartTabs", canvas, {0, -300}, {1242, 110}), kg::Anchor::Bottom);
  kg::Button* arm =
      Wire(MakeButton(s, "ButtonArm", tabs, {-400, 0}, {380, 100}, palette::kGold, "ARM"),
           "GameUIManager.OnClickButtonArm", [gm] { gm->OnClickButtonArm(); });
  kg::Button* leg =
      Wire(MakeButton(s, "ButtonLeg", tabs, {0, 0}, {380, 100}, palette::kGold, "LEG"),
           "GameUIManager.OnClickButtonLeg", [gm] { gm->OnClickButtonLeg(); });
  kg::Button* body =
      Wire(MakeButton(s, "ButtonBody", tabs, {400, 0}, {380, 100}, palette::kGold, "BODY"),
           "GameUIManager.OnClickButtonBody", [gm] { gm->OnClickButtonBody(); });
  // The tab of the page on screen is bright; the others are muted.
  auto* marks = tabs->AddComponent<PageTabs>();
  marks->pageSpacing = PageSpacing();
  marks->selectedSprite = "tab_selected";
  marks->unselectedSprite = "tab_unselected";
  for (kg::Button* b : {arm, leg, body})
    marks->tabs.push_back(b->gameObject()->GetComponent<kg::Image>());
  gm->uiTweenAnim.push_back(Pop(tabs));
  return marks;
}

void BuildBottom(kg::Scene& s, kg::GameObject* canvas, GameUIManager* gm, GymHudRefs& refs,
                 PageTabs* marks) {
  gm->bottom = Pin(MakeRect(s, "Bottom", canvas, {0, -560}, {1242, 400}), kg::Anchor::Bottom);
  refs.bottom = gm->bottom;
  marks->strip = gm->bottom;
  const char* names[] = {"ArmPage", "LegPage", "BodyPage"};
  kg::GameObject* pages[3];
  for (int i = 0; i < 3; ++i) {
    kg::Image* page = MakeImage(s, names[i], gm->bottom, {PageSpacing() * static_cast<float>(i), 0},
                                {1200, 390}, palette::kNight, "panel_rounded");
    page->raycastTarget = false;
    pages[i] = page->gameObject();
  }
  refs.armPage = pages[0];
  refs.legPage = pages[1];
  refs.bodyPage = pages[2];
  auto* spacer = s.CreateObject("PageSpacer")->AddComponent<PageSpacer>();
  spacer->strip = gm->bottom;
  spacer->tabs = marks;
  spacer->spacing = PageSpacing();
}

void BuildExerciseList(kg::Scene& s, kg::GameObject* panel, kg::GameObject* canvas,
                       GameUIManager* gm, GymHudRefs& refs) {
  // As wide as the panel: a wider screen shows more entries.
  kg::GameObject* view = kg::SetAnchor(
      MakeRect(s, "ExerciseScrollView", panel, {0, 0}, {1242, 250}), kg::Anchor::Middle, true);
  auto* scroll = view->AddComponent<kg::ScrollRect>();
  kg::GameObject* content = MakeRect(s, "ExerciseBar", view, {0, 0}, {kEntryWidth * 4, 250});
  scroll->content = content;
  auto* bar = content->AddComponent<ExerciseBarController>();
  bar->scrollRect = scroll;
  bar->coloredExerciseSprite = {"exercise_arm_color", "exercise_arm2_color", "exercise_arm3_color",
                                "exercise_color"};
  refs.exerciseBar = bar;

  gm->exUnselected = "exercise_button";
  gm->exSelected = "exercise_button_selected";
  gm->exBGUnselected = "exercise_progress";
  gm->exBGSelected = "exercise_progress_selected";

  for (size_t i = 0; i < kEntries.size(); ++i) {
    const ExerciseEntry& def = kEntries[i];
    kg::Image* img = MakeImage(s, std::string("Exercise") + std::to_string(i), content,
                               {ExerciseBarController::SlotX(static_cast<int>(i)), 0},
                               {kEntryWidth - 19, 236}, palette::kCream, gm->exUnselected);
    kg::GameObject* go = img->gameObject();
    kg::Image* progress = MakeImage(s, "ProgressBackground", go, {0, 0}, {kEntryWidth - 39, 216},
                                    palette::kSky, gm->exBGUnselected);
    progress->type = kg::ImageType::Filled;
    progress->fillMethod = kg::FillMethod::Vertical;
    progress->raycastTarget = false;
    kg::Image* icon = MakeImage(s, "Icon", go, {0, 24}, {130, 130}, kg::Color::white(), def.icon);
    icon->raycastTarget = false;
    MakeText(s, "Name", go, {0, -80}, {kEntryWidth - 40, 60}, def.name, 34, palette::kInk);
    // A locked exercise still shows what it is: its picture dimmed, a lock badge in the corner.
    kg::Image* locked =
        MakeImage(s, "Locked", go, {0, 24}, {150, 150}, {0.13f, 0.16f, 0.32f, 0.55f}, "panel");
    locked->raycastTarget = false;
    MakeImage(s, "Badge", locked->gameObject(), {(kEntryWidth - 19) / 2 - 40, 118 - 40 - 24},
              {72, 72}, kg::Color::white(), "lock_badge")
        ->raycastTarget = false;
    locked->gameObject()->SetActive(false);

    auto* entry = go->AddComponent<ExerciseContentController>();
    entry->unlocked = i == 0;
    entry->exerciseCost = def.cost;
    entry->progressImg = progress;
    entry->exerciseName = def.name;
    entry->currentExercise = def.exercise;
    entry->exerciseImg = icon;
    bar->exercises.push_back(entry);
    bar->txtLocked.push_back(locked->gameObject());
  }

  Popup unlock = MakePopup(s, "PopupUnlock", canvas, {900, 900}, "NEW EXERCISE");
  bar->popupUnlock = unlock.root;
  bar->popupDialog = Pop(unlock.dialog);
  bar->popupDialog->scaleUpBigDur = 0.2f;
  bar->popupDialog->scaleDownToDesiredScaleDur = 0.15f;
  bar->exerciseImgUnlock =
      MakeImage(s, "ExerciseImage", unlock.dialog, {0, 120}, {260, 260}, palette::kSky, "");
  bar->exerciseNameUnlock =
      MakeText(s, "ExerciseName", unlock.dialog, {0, -70}, {800, 80}, "", 56, palette::kInk);
  MakeImage(s, "PriceCoin", unlock.dialog, {-150, -170}, {80, 80}, palette::kGold, "coin")
      ->raycastTarget = false;
  bar->exercisePriceTxtUnlock =
      MakeText(s, "ExercisePrice", unlock.dialog, {40, -170}, {300, 80}, "", 60, palette::kInk);
  Wire(MakeButton(s, "BuyButton", unlock.dialog, {0, -320}, {420, 130}, palette::kGreen, "BUY"),
       "ExerciseBarController.unlockExercise", [bar] { bar->unlockExercise(); });
  Wire(MakeButton(s, "CloseButton", unlock.dialog, {390, 390}, {100, 100}, palette::kRed, "X"),
       "ExerciseBarController.hideUnlockExercisePopup", [bar] { bar->hideUnlockExercisePopup(); });
}

void BuildLowerTabs(kg::Scene& s, kg::GameObject* canvas, GameUIManager* gm, GymHudRefs& refs) {
  gm->selectedPanel = "tab_selected";
  gm->notSelectedPanel = "tab_unselected";
  kg::GameObject* tabs =
      Pin(MakeRect(s, "LowerTabs", canvas, {0, -805}, {1242, 90}), kg::Anchor::Bottom);
  // The clients' page has one name and one icon wherever it is opened from.
  kg::Button* champion = Wire(WithIcon(s,
                                       MakeButton(s, "ChampionTab", tabs, {-311, 0}, {620, 90},
                                                  palette::kGold, "CLIENTS", 44),
                                       "client_portrait"),
                              "GameUIManager.ShowChampionPanel", [gm] { gm->ShowChampionPanel(); });
  kg::Button* excercise = Wire(
      MakeButton(s, "ExcerciseTab", tabs, {311, 0}, {620, 90}, palette::kGold, "EXERCISES", 44),
      "GameUIManager.ShowExcercisePanel", [gm] { gm->ShowExcercisePanel(); });
  gm->championSelectImg = champion->gameObject()->GetComponent<kg::Image>();
  gm->excerciseSelectImg = excercise->gameObject()->GetComponent<kg::Image>();
  gm->championSelectImg->sprite = gm->notSelectedPanel;
  gm->excerciseSelectImg->sprite = gm->selectedPanel;

  // The two pages' panel runs across the whole width of a wider screen too.
  kg::Image* championPanel = BottomBand(
      MakeImage(s, "ChampionPanel", canvas, {0, -975}, {1242, 250}, palette::kNight, "panel"));
  // The clients' builder fills the page with the client list.
  gm->championPanel = championPanel->gameObject();
  gm->championPanel->SetActive(false);

  kg::Image* excercisePanel = BottomBand(
      MakeImage(s, "ExcercisePanel", canvas, {0, -975}, {1242, 250}, palette::kNight, "panel"));
  gm->excercisePanel = excercisePanel->gameObject();
  BuildExerciseList(s, gm->excercisePanel, canvas, gm, refs);
}

void BuildPopups(kg::Scene& s, kg::GameObject* canvas, GameUIManager* gm, GymHudRefs& refs) {
  Popup levelUp = MakePopup(s, "LevelUpPopup", canvas, {900, 1000}, "LEVEL UP!");
  gm->levelUpPopup = levelUp.root;
  // A reward is never silent.
  levelUp.root->GetComponent<PopupView>()->onShown = [] {
    if (AudioManager::Instance) AudioManager::Instance->PlayCollectClick();
  };
  // The level reached, under the title: the claim raises the level by one.
  kg::Text* reached =
      MakeText(s, "NewLevel", levelUp.dialog, {0, 280}, {700, 80}, "", 56, palette::kNight);
  reached->bold = true;
  auto* level = reached->gameObject()->AddComponent<LiveText>();
  level->text = reached;
  level->source = [gm] { return "LEVEL " + std::to_string(gm->playerLevel + 1); };
  // A warm glow behind the reward.
  MakeImage(s, "Glow", levelUp.dialog, {-170, 100}, {300, 300}, {1, 0.8f, 0.25f, 0.7f},
            "effect_energy_burst")
      ->raycastTarget = false;
  MakeImage(s, "CashIcon", levelUp.dialog, {-170, 100}, {120, 120}, palette::kGold, "coin")
      ->raycastTarget = false;
  gm->levelUpRewardCashTxt = MakeText(s, "LevelUpRewardCashTxt", levelUp.dialog, {60, 100},
                                      {420, 120}, "0", 80, palette::kGoldInk);
  gm->levelUpRewardCashTxt->bold = true;
  Wire(MakeButton(s, "X2Button", levelUp.dialog, {0, -150}, {560, 140}, palette::kGreen,
                  "x2 WATCH VIDEO", 48),
       "GameUIManager.onClickX2LevelReward", [gm] { gm->onClickX2LevelReward(); });
  Wire(MakeButton(s, "ClaimButton", levelUp.dialog, {0, -340}, {420, 120}, palette::kGold, "CLAIM",
                  52),
       "GameUIManager.HideLevelUpPopup", [gm] { gm->HideLevelUpPopup(); });

  Popup energy = MakePopup(s, "PopupEnergy", canvas, {900, 900}, "TURBO TRAINING");
  gm->popupEnergy = energy.root;
  MakeText(s, "Offer", energy.dialog, {0, 80}, {800, 200}, "Watch a video: 30 s of tapped speed",
           48, palette::kInk);
  Wire(MakeButton(s, "WatchButton", energy.dialog, {0, -200}, {560, 140}, palette::kGreen,
                  "WATCH VIDEO", 52),
       "GameUIManager.OnClickWatchAdEnergy", [gm] { gm->OnClickWatchAdEnergy(); });
  Wire(MakeButton(s, "CloseButton", energy.dialog, {390, 390}, {100, 100}, palette::kRed, "X"),
       "GameUIManager.HidePopupEnergy", [gm] { gm->HidePopupEnergy(); });

  // The HUD's offline popup, which the tutorial hides up to its last step and nothing opens.
  kg::GameObject* hidden = Fill(MakeRect(s, "PopupOffline", canvas, {0, 0}, {1242, 2208}));
  hidden->SetActive(false);
  gm->popupOffline = hidden;
  // The welcome-back popup is OfflineEarnings' own, so the tutorial's rule for the HUD's offline
  // popup does not keep it from players who are past the first purchases.
  Popup offline = MakePopup(s, "PopupWelcomeBack", canvas, {900, 800}, "WELCOME BACK");
  refs.welcomeBack = offline.root;
  auto* earnings = s.CreateObject("OfflineEarnings")->AddComponent<OfflineEarnings>();
  earnings->popup = offline.root;
  MakeText(s, "AwayLabel", offline.dialog, {0, 200}, {800, 70}, "You were away", 44, palette::kInk);
  earnings->awayText =
      MakeText(s, "AwayText", offline.dialog, {0, 120}, {800, 90}, "", 64, palette::kInk);
  MakeImage(s, "CashIcon", offline.dialog, {-190, -10}, {110, 110}, palette::kGold, "coin")
      ->raycastTarget = false;
  earnings->amountText =
      MakeText(s, "AmountText", offline.dialog, {50, -10}, {380, 110}, "0", 80, palette::kGold);
  earnings->amountText->bold = true;
  Wire(MakeButton(s, "CollectX2Button", offline.dialog, {0, -160}, {560, 130}, palette::kGreen,
                  "x2 WATCH VIDEO", 48),
       "OfflineEarnings.CollectX2", [earnings] { earnings->CollectX2(); });
  Wire(MakeButton(s, "CollectButton", offline.dialog, {0, -320}, {420, 110}, palette::kGold,
                  "COLLECT", 52),
       "OfflineEarnings.Collect", [earnings] { earnings->Collect(); });
}

// The pace: its figure on a pill above the page tabs, at the right, and the note that a change
// of page or exercise brings, across the same strip.
void BuildPace(kg::Scene& s, kg::GameObject* canvas) {
  auto* pace = s.CreateObject("PaceDisplay")->AddComponent<PaceDisplay>();
  kg::Image* pill = Pin(
      MakeImage(s, "PacePanel", canvas, {470, -110}, {260, 64}, palette::kNight, "panel_rounded"),
      kg::Anchor::Bottom);
  pill->raycastTarget = false;
  MakeText(s, "PaceLabel", pill->gameObject(), {-62, 0}, {120, 56}, "PACE", 32, palette::kCream);
  pace->paceText =
      MakeText(s, "PaceText", pill->gameObject(), {58, 0}, {130, 56}, "x1.00", 36, palette::kGold);
  pace->paceText->bold = true;
  kg::Image* panel =
      Pin(MakeImage(s, "PaceNote", canvas, {0, -190}, {1180, 84}, palette::kNight, "panel_rounded"),
          kg::Anchor::Bottom);
  panel->raycastTarget = false;
  pace->notePanel = panel->gameObject();
  pace->noteText =
      MakeText(s, "NoteText", panel->gameObject(), {0, 0}, {1140, 76}, "", 32, palette::kCream);
  panel->gameObject()->SetActive(false);
}

// Templates of the icons that fly up from an upgrade button. The holder is inactive so the
// templates stay unseen; their copies, made under the canvas, are active.
void BuildUpgradeIcons(kg::Scene& s, kg::GameObject* canvas, GameUIManager* gm) {
  kg::GameObject* holder = MakeRect(s, "UpgradeIconTemplates", canvas, {0, 0}, {10, 10});
  kg::Image* speed =
      MakeImage(s, "IconSpeed", holder, {0, 0}, {110, 110}, palette::kSky, "icon_speed");
  // Without this, an icon flying over the HUD could take a tap meant for a button under it.
  speed->raycastTarget = false;
  kg::Image* weight =
      MakeImage(s, "IconWeight", holder, {0, 0}, {110, 110}, palette::kGold, "icon_weight");
  weight->raycastTarget = false;
  gm->iconSpeed = speed->gameObject()->AddComponent<UIAnimations>();
  gm->iconWeight = weight->gameObject()->AddComponent<UIAnimations>();
  // Deactivates only the holder. The icons keep their own active state, so a copy placed under an
  // active parent is visible at once.
  holder->SetActive(false);
}

}  // namespace

GymHudRefs BuildGymHud(kg::Scene& s, const GymServicesRefs&) {
  GymHudRefs refs;
  kg::GameObject* canvas = MakeCanvas(s, "MainCanvas", 10);
  refs.mainCanvas = canvas;
  // Not on the canvas: the match panel hides the canvas, and the HUD must keep running.
  auto* gm = s.CreateObject("GameUIManager")->AddComponent<GameUIManager>();
  refs.hud = gm;
  gm->mainCanvas = canvas;

  BuildTopBar(s, canvas, gm, refs);
  PageTabs* marks = BuildBodyPartTabs(s, canvas, gm);
  BuildBottom(s, canvas, gm, refs, marks);
  BuildLowerTabs(s, canvas, gm, refs);
  refs.effectLayer = Fill(MakeRect(s, "EffectLayer", canvas, {0, 0}, {1242, 2208}));
  // The money flies in the effect layer, so every popup (built after it) lies above it.
  refs.moneyFlyStart = MakeRect(s, "MoneyFlyStart", refs.effectLayer, {0, 200}, {10, 10});
  refs.moneyCounter->coinLayer = refs.effectLayer;
  BuildUpgradeIcons(s, canvas, gm);
  BuildPace(s, canvas);
  refs.dimmer = MakeScreenDimmer(s, canvas);
  BuildPopups(s, canvas, gm, refs);
  refs.popupEnergy = gm->popupEnergy;
  return refs;
}

// A separate step, because BuildGymWorld takes the finished HUD and energyFly exists only once the
// world does. Until this has run, the HUD has no link to it.
void ConnectHudToWorld(GymHudRefs& hud, const GymWorldRefs& world) {
  hud.hud->energyFly = world.energyFly;
}

}  // namespace content
