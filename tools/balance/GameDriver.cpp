/*
 * Runs the game's own scene in code, one kg::Runtime per launch over a store that stays in memory
 * between launches. Open builds the runtime and loads the scene, Advance moves it on in steps
 * picked by NextStep, and Close adds the run's times to playedBefore_ and wallBefore_, from which
 * the next Open sets its clock. Frame notes when the workout last paid, and NextStep relies on
 * that to jump straight to the next payout. The player's actions call the scene's singletons
 * between frames and mostly judge success by the change in money or state. Open must come before
 * these actions, and Close before Away.
 */
#include "GameDriver.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "clients/ClientRewardController.h"
#include "clients/ClientsController.h"
#include "content/Scenes.h"
#include "data/RemoteDataController.h"
#include "data/RemoteFirebase.h"
#include "fight/FightSceneController.h"
#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/ExerciseBarController.h"
#include "gym/ExerciseContentController.h"
#include "gym/GameUIManager.h"
#include "gym/LegManager.h"
#include "gym/OfflineEarnings.h"
#include "gym/PlayerController.h"
#include "platform/base/Clock.h"
#include "platform/motion/Animator.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/Services.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Widgets.h"
#include "story/IntroController.h"
#include "story/TutorialManager.h"

namespace balance {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kGameScene = 1;
// These names are both the file stems and the keys of texts_. InjectTables looks the same strings
// up with operator[], which gives an empty text for a key that was never filled, so the two lists
// must agree.
constexpr const char* kTables[] = {
    "idle",           "player",    "opponent", "dataCostumeChar", "dataCostumeEnemy",
    "dataTournament", "dataReward"};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const char* PartName(BodyPart p) {
  switch (p) {
    case BodyPart::Arm:
      return "Arm";
    case BodyPart::Leg:
      return "Leg";
    default:
      return "Body";
  }
}

}  // namespace

// The body reads options_, since the parameter has been moved from. Tables are read here, once, so
// an unreadable file throws at construction and not in the middle of a scene load; with no
// directory texts_ stays empty.
GameDriver::GameDriver(DriverOptions options) : options_(std::move(options)) {
  if (!options_.tables.empty())
    for (const char* name : kTables)
      texts_[name] = ReadFile(options_.tables / (std::string(name) + ".json"));
  store_ = kg::PrefsStore::OpenInMemory();
  // Taken once per driver: each run's clock is this base plus the wall seconds gathered so far,
  // whatever time the simulation itself takes.
  clockBase_ = kg::Clock::NowTicks();
}

GameDriver::~GameDriver() {
  if (runtime_) Close();
}

// Dereferences runtime_ without a test, so it needs an open run; played() and wall() check
// runtime_ before they call it.
kg::Engine& GameDriver::engine() const {
  return runtime_->engine();
}

void GameDriver::Open() {
  if (runtime_) throw std::logic_error("GameDriver::Open: a run is already open");
  kg::Runtime::Config config;
  // Each run of a driver starts from the same seed, cut to its low 32 bits: 4294967297 gives the
  // same seed as 1.
  config.seed = static_cast<uint32_t>(options_.seed);
  // The simulated wall clock goes on from where the last run and the time away left it.
  config.clockStart = clockBase_ + static_cast<int64_t>(wallBefore_ * kg::Clock::kTicksPerSecond);
  config.clockFollowsFrames = true;
  runtime_ = std::make_unique<kg::Runtime>(*store_, config);
  // A fresh install is a new player: the intro and the tutorial's steps are the simulated
  // player's to go through (ReadIntro, TutorialStep), with the money the tutorial pays.
  content::RunStartupHook();
  content::RegisterScenes(engine());
  // Registered before the load below, so the first scene gets its tables too, as do scenes loaded
  // later in the run, such as the reload after a fight.
  engine().AddSceneLoadedCallback([this](kg::Scene&, kg::LoadSceneMode) { InjectTables(); });
  engine().LoadSceneNow(kGameScene);
  Frame(kFrame);
}

// Both loops have limits, so an intro that never shows costs about 5 s and one that never ends
// about 120 s. The result is unscaled time and includes the wait for the screen to appear.
double GameDriver::ReadIntro() {
  const double start = engine().time().unscaledTime;
  auto showing = [] {
    const ClientsController* roster = ClientsController::instance;
    return roster && roster->introScreen && roster->introScreen->activeInHierarchy();
  };
  // The loading scene hands over first; then the screen opens at the game scene's first run.
  for (int i = 0; i < 600 && !showing() && engine().time().unscaledTime - start < 5; ++i)
    Frame(kFrame);
  // As a player reads it: a tap completes a line that is still typing, the next moves on.
  while (showing() && engine().time().unscaledTime - start < 120) {
    // 18 frames of 1/60 s put 0.3 s between taps.
    for (int i = 0; i < 18; ++i) Frame(kFrame);
    if (IntroController* intro = engine().FindObjectOfType<IntroController>(true))
      intro->introClicked();
  }
  return engine().time().unscaledTime - start;
}

// A step that is not the current one leaves the tutorial untouched, so callers may try a step
// without checking first. True means the counter moved on by exactly one.
bool GameDriver::TutorialStep(int step) {
  TutorialManager* tm = TutorialManager::Instance;
  if (!tm || tm->tutorialStep != step) return false;
  tm->OnStepControlUsed(step);
  return tm->tutorialStep == step + 1;
}

void GameDriver::LookAtMatch(double seconds) {
  GameUIManager* gm = GameUIManager::Instance;
  if (!gm) return;
  gm->ShowMatchPanel();
  TutorialStep(4);
  const double end = engine().time().time + seconds;
  while (engine().time().time < end - 1e-9) Frame(std::min(kFrame, end - engine().time().time));
  // Instance is read again because the frames run above may have replaced the scene, leaving gm
  // stale.
  if (GameUIManager::Instance) GameUIManager::Instance->HideMatchPanel();
}

// The order matters: the pause needs a live runtime, and the engine's times must be read before
// reset() destroys it. player_ is cleared because the next run's controller could land at the same
// address and pass for the old one.
void GameDriver::Close() {
  if (!runtime_) return;
  runtime_->Pause(true);
  playedBefore_ += engine().time().time;
  wallBefore_ += engine().time().unscaledTime;
  runtime_.reset();
  player_ = nullptr;
  lastPayout_ = -1;
}

void GameDriver::Away(double seconds) {
  if (runtime_) throw std::logic_error("GameDriver::Away: close the run first");
  // Adds to the wall clock alone, so played() does not change; the next Open passes the time on
  // through clockStart.
  wallBefore_ += seconds;
}

double GameDriver::played() const {
  return playedBefore_ + (runtime_ ? engine().time().time : 0);
}

double GameDriver::wall() const {
  return wallBefore_ + (runtime_ ? engine().time().unscaledTime : 0);
}

void GameDriver::InjectTables() {
  // Without loaded texts the scene keeps its own tables; writing the empty strings would wipe
  // them.
  if (texts_.empty() || !runtime_) return;
  auto* rf = engine().FindObjectOfType<RemoteFirebase>(true);
  if (!rf) throw std::logic_error("the game scene has no RemoteFirebase to take the tables");
  rf->idle = texts_["idle"];
  rf->player = texts_["player"];
  rf->opponent = texts_["opponent"];
  rf->dataCostumeChar = texts_["dataCostumeChar"];
  rf->dataCostumeEnemy = texts_["dataCostumeEnemy"];
  rf->dataTournament = texts_["dataTournament"];
  rf->dataReward = texts_["dataReward"];
}

// Advances the runtime by one frame and works out from the money whether a repetition was paid in
// it. The values before the frame are read first, since the frame can both pay and swap the scene;
// money from claims made between frames is already in `before` and is not taken for a payout.
void GameDriver::Frame(double dt) {
  const double before = money();
  const double perRep = incomePerRep();
  const void* player = PlayerController::Instance;
  runtime_->Frame(dt);
  ++frames_;
  const double now = engine().time().time;
  if (PlayerController::Instance != player_) {
    // A new scene. Built before this frame, its workout started in it; built at the end of it
    // (a reload), its workout starts in the next one.
    player_ = PlayerController::Instance;
    lastPayout_ = player == PlayerController::Instance ? now : -1;
    return;
  }
  // A workout built at the end of the previous frame starts in this one, so its first period
  // counts from now.
  if (lastPayout_ < 0) {
    lastPayout_ = now;
    return;
  }
  // With 12 per repetition, a rise of 11.5 or more counts as a payout; smaller gains leave the
  // period's start where it was.
  if (perRep > 0 && money() - before >= perRep - 0.5) lastPayout_ = now;
}

// Gives the length of the next frame. It falls back to 1/60 s whenever the payout time is unknown
// or something else is running, such as an ad or a boost, which a long step could jump over.
double GameDriver::NextStep() const {
  if (options_.fineSteps || lastPayout_ < 0 || adShowing() || boostActive()) return kFrame;
  const PlayerController* pc = PlayerController::Instance;
  if (!pc || !pc->anim || pc->anim->speed <= 0) return kFrame;
  // The routine waits 3 / speed (a float) from the frame of the last payout, and resumes in the
  // first frame at or past that: at 60 fps, the first 1/60 s grid point after it.
  const double period = static_cast<double>(3.f / pc->anim->speed);
  // At speed 1 the period is 3 s, or 180 frames; at speed 1.3 it is 138.46 frames, rounded up to
  // 139. The 1e-7 keeps rounding error on an exact 180 from making it 181.
  const double frames = std::ceil(period / kFrame - 1e-7);
  const double step = lastPayout_ + frames * kFrame - engine().time().time;
  // A payout that is due now or overdue would give a step near zero or below it, and Advance would
  // make no progress; one plain frame is taken instead.
  return step < kFrame / 2 ? kFrame : step;
}

// A full level bar is the one thing that ends this early, and it is tested before each frame:
// until the level is claimed, further calls play no time at all unless leavesLevelUps is set. An
// ad only shortens the steps.
void GameDriver::Advance(double seconds) {
  if (!runtime_) throw std::logic_error("GameDriver::Advance: no run is open");
  const double end = engine().time().time + seconds;
  while (engine().time().time < end - 1e-9) {
    if (levelReady() && !options_.leavesLevelUps) return;
    // The last step is cut to end on time, even between two payouts. NextStep measures from
    // lastPayout_, so the next call still lands on the payout.
    Frame(std::min(NextStep(), end - engine().time().time));
  }
}

// Gives up silently after `limit` seconds of game time, so callers look at the state again
// afterwards.
void GameDriver::WaitWhile(const std::function<bool()>& busy, double limit) {
  const double end = engine().time().time + limit;
  while (busy() && engine().time().time < end) Frame(kFrame);
}

double GameDriver::money() const {
  return GameUIManager::Instance ? GameUIManager::Instance->energyCurrent : 0;
}

int GameDriver::level() const {
  return GameUIManager::Instance ? GameUIManager::Instance->playerLevel : 0;
}

bool GameDriver::levelReady() const {
  return GameUIManager::Instance && GameUIManager::Instance->maxEXP;
}

double GameDriver::incomePerRep() const {
  // Before the scene's first frame the panels have not read their rows yet.
  return PlayerController::Instance && GameUIManager::ProgressLoaded() ? PlayerController::Income()
                                                                       : 0;
}

double GameDriver::pace() const {
  const PlayerController* pc = PlayerController::Instance;
  return pc && pc->anim ? pc->anim->speed : 0;
}

int GameDriver::clientsUnlocked() const {
  return kg::Prefs::GetInt("lastUnlockedClient", 0);
}

int GameDriver::exercisesUnlocked() const {
  int n = 0;
  if (ExerciseBarController* bar = ExerciseBarController::Instance)
    for (auto* e : bar->exercises) n += e->unlocked;
  return n;
}

bool GameDriver::adShowing() const {
  return kg::Services::Ads().IsShowing();
}

bool GameDriver::boostActive() const {
  return PlayerController::Instance && PlayerController::Instance->isTap;
}

PartManager* GameDriver::Part(BodyPart part) const {
  switch (part) {
    case BodyPart::Arm:
      return ArmManager::Instance;
    case BodyPart::Leg:
      return LegManager::Instance;
    default:
      return BodyManager::Instance;
  }
}

bool GameDriver::ready() const {
  return runtime_ && RemoteDataController::instance && PlayerController::Instance &&
         GameUIManager::ProgressLoaded();
}

std::vector<Offer> GameDriver::Offers() const {
  std::vector<Offer> out;
  const RemoteDataController* tables = RemoteDataController::instance;
  if (!ready()) return out;
  double bestPace = 0;
  for (BodyPart p : {BodyPart::Arm, BodyPart::Leg, BodyPart::Body})
    if (PartManager* m = Part(p)) bestPace = std::max(bestPace, static_cast<double>(m->animSpeed));
  // The page-bound player is measured against the base pace, not the fastest part.
  if (options_.pageBound) bestPace = PlayerController::BasePace();
  const int open = DataManager::Instance ? DataManager::Instance->numPartOpening : 0;
  const double perRep = incomePerRep();
  for (BodyPart p : {BodyPart::Arm, BodyPart::Leg, BodyPart::Body}) {
    PartManager* m = Part(p);
    if (!m) continue;
    if (m->levelWeight < m->maxLevel) {
      // The game's own income with the next weight level, then the level put back.
      ++m->levelWeight;
      // Income() works from the managers' current levels, so the raised level must be undone
      // before anything else reads it; the offer's name below adds its own 1 to the restored
      // level.
      const double next = PlayerController::Income();
      --m->levelWeight;
      // A repetition lasts 3 / pace seconds, hence the division by 3: 6 more per repetition at
      // pace 1.5 is 6 * 1.5 / 3 = 3 per second.
      out.push_back(
          {Offer::Kind::Weight, p, -1, m->costWeight, (next - perRep) * bestPace / 3,
           std::string("weight") + PartName(p) + " " + std::to_string(m->levelWeight + 1)});
    }
    if (m->levelSpeed < m->maxLevel) {
      // The row at the current level's index holds the speed that the purchase leads to.
      double speed = tables->idleData[static_cast<size_t>(m->levelSpeed)].speed;
      // Another page's speed sets no pace for a player who stays on this one.
      if (options_.pageBound && static_cast<int>(p) != open) speed = 0;
      // A speed counts only by what it adds over the best pace: with 30 per repetition and best
      // 1.2, a speed of 1.5 gains 30 * 0.3 / 3 = 3 per second, while 1.1 gains 0.
      out.push_back({Offer::Kind::Speed, p, -1, m->costSpeed,
                     perRep * std::max(0.0, speed - bestPace) / 3,
                     std::string("speed") + PartName(p) + " " + std::to_string(m->levelSpeed + 1)});
    }
  }
  if (ExerciseBarController* bar = ExerciseBarController::Instance)
    for (size_t i = 0; i < bar->exercises.size(); ++i) {
      const ExerciseContentController* e = bar->exercises[i];
      if (e->unlocked || e->currentExercise == Exercises::ComingSoon) continue;
      // The Arm here only fills the field; Buy does not look at the part of an exercise offer.
      out.push_back({Offer::Kind::Exercise, BodyPart::Arm, static_cast<int>(i), e->exerciseCost, 0,
                     "exercise " + std::to_string(i)});
    }
  return out;
}

// Weights and speeds are tested against the manager's price and level at this moment, so an offer
// listed before another purchase is not judged by its old cost. Success means that the money went
// down.
bool GameDriver::Buy(const Offer& offer) {
  GameUIManager* gm = GameUIManager::Instance;
  if (!gm) return false;
  const double before = gm->energyCurrent;
  if (offer.kind == Offer::Kind::Exercise) {
    ExerciseBarController* bar = ExerciseBarController::Instance;
    // Money equal to the price is not enough here, while a weight or speed can be bought with the
    // exact sum.
    if (!bar || before <= offer.cost) return false;
    bar->showUnlockExercisePopup(offer.exercise);
    bar->unlockExercise();
    bar->hideUnlockExercisePopup();
  } else {
    PartManager* m = Part(offer.part);
    const bool weight = offer.kind == Offer::Kind::Weight;
    const float cost = weight ? m->costWeight : m->costSpeed;
    const int lvl = weight ? m->levelWeight : m->levelSpeed;
    // The button's usable state is refreshed each frame; a second purchase between two frames
    // must make the same test the button would.
    if (before < cost || lvl >= m->maxLevel) return false;
    if (weight)
      m->OnClickWeight();
    else
      m->OnClickSpeed();
  }
  if (!options_.pageBound) KeepBestPace();
  return gm->energyCurrent < before;
}

void GameDriver::KeepBestPace() {
  GameUIManager* gm = GameUIManager::Instance;
  if (!gm || !DataManager::Instance) return;
  const int open = DataManager::Instance->numPartOpening;
  // An open page outside 0 to 2 counts as page 0 for the comparison; `best` then still differs
  // from `open`, so a tab is opened even if no part is faster.
  int best = open >= 0 && open <= 2 ? open : 0;
  const BodyPart parts[] = {BodyPart::Arm, BodyPart::Leg, BodyPart::Body};
  // The strict comparison keeps the open page when speeds are equal, so ties cause no tab change.
  for (int i = 0; i < 3; ++i)
    if (Part(parts[i])->animSpeed > Part(parts[best])->animSpeed) best = i;
  if (best == open) return;
  if (best == 0) gm->OnClickButtonArm();
  if (best == 1) gm->OnClickButtonLeg();
  if (best == 2) gm->OnClickButtonBody();
}

void GameDriver::ClaimLevel(bool video) {
  GameUIManager* gm = GameUIManager::Instance;
  if (!gm || !gm->maxEXP) return;
  gm->ShowLevelUpPopup();
  if (video) {
    gm->onClickX2LevelReward();
    WaitWhile([this] { return adShowing() || (levelReady() && kg::Services::Ads().IsShowing()); },
              10);
    gm = GameUIManager::Instance;
  }
  // Reached without a video, or with a bar still full after the wait; a level already settled by
  // the video is not closed a second time.
  if (gm && gm->maxEXP) gm->HideLevelUpPopup();
}

bool GameDriver::TakeBonus() {
  GameUIManager* gm = GameUIManager::Instance;
  if (!gm || boostActive() || !gm->popupEnergy) return false;
  gm->ShowPopupEnergy();
  gm->OnClickWatchAdEnergy();
  // Waits for the popup to close, not for the boost to start; a popup still open after 10 s is
  // hidden below, and the result then tells whether the boost runs.
  WaitWhile(
      [this] {
        return GameUIManager::Instance && GameUIManager::Instance->popupEnergy &&
               GameUIManager::Instance->popupEnergy->activeSelf();
      },
      10);
  gm = GameUIManager::Instance;
  if (gm && gm->popupEnergy && gm->popupEnergy->activeSelf()) gm->HidePopupEnergy();
  return boostActive();
}

int GameDriver::ClaimClients() {
  int paid = 0;
  // In the frame after a reload the new scene has not read its tables: no button is pressable.
  if (!ready()) return 0;
  for (ClientRewardController* c : engine().FindObjectsOfType<ClientRewardController>(true)) {
    const double before = money();
    c->rewardClaim();
    // Adds 1 when the claim raised the money; a reward that is not ready pays nothing and is not
    // counted.
    paid += money() > before;
  }
  return paid;
}

void GameDriver::Fight(bool win) {
  GameUIManager* gm = GameUIManager::Instance;
  if (!gm) return;
  // The match takes its time with the gym hidden (preview, countdown, the fight, the result and
  // its ad); the result screen then pays the gym's pay for that time, as the game does.
  gm->ShowMatchPanel();
  // Steps of 0.25 s cover the 45 s in about 180 frames. The loop calls Frame directly, so a level
  // bar that fills up does not cut the match short as it would in Advance.
  const double end = engine().time().time + kMatchSeconds;
  while (engine().time().time < end - 1e-9) Frame(std::min(0.25, end - engine().time().time));
  if (FightSceneController* fsc = FightSceneController::instance) fsc->showResultScreen(win, false);
  if (win && ClientsController::instance) ClientsController::instance->OnClientWin();
  if (GameUIManager::Instance) GameUIManager::Instance->claimRewardFight(win);
  Frame(kFrame);  // the reload the claim asked for
}

double GameDriver::CollectOffline(bool video) {
  OfflineEarnings* oe = OfflineEarnings::Instance;
  if (!oe || !oe->pending) return 0;
  // Remembers how many events exist, so an earlier collection's event is not read as this one's.
  const size_t seen = kg::Services::Analytics().events().size();
  if (video) {
    oe->CollectX2();
    WaitWhile([] { return OfflineEarnings::Instance && OfflineEarnings::Instance->pending; }, 10);
  }
  // If the video has not settled the popup within its 10 s, the plain amount is collected instead.
  if (OfflineEarnings::Instance && OfflineEarnings::Instance->pending)
    OfflineEarnings::Instance->Collect();
  const auto& events = kg::Services::Analytics().events();
  // The amount comes from the game's own event: a difference in money would also include
  // repetitions paid while the video ran.
  for (size_t i = seen; i < events.size(); ++i)
    if (events[i].name == "offline_collect")
      for (const auto& p : events[i].params)
        if (p.key == "amount") return static_cast<double>(std::get<int64_t>(p.value));
  return 0;
}

bool GameDriver::offlinePopupShown() const {
  const OfflineEarnings* oe = OfflineEarnings::Instance;
  return oe && oe->popup && oe->popup->activeInHierarchy();
}

}  // namespace balance
