/*
 * Runs the upgrade panel of one body part, with a speed level and a weight level that are bought
 * separately. LoadLevelsAndPrices must come before LoadData, which reads the levels it sets. A
 * purchase spends the current price, raises the level, updates bar, sound and power, and saves
 * last. UpdateUI runs each frame and decides from money and cap whether the buttons can be
 * pressed. Subclasses supply the save keys, the part's name and its price and income columns.
 */
#include "gym/PartManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/CurrencyManager.h"
#include "data/DataIdle.h"
#include "data/RemoteDataController.h"
#include "frame/AudioManager.h"
#include "frame/SaveKeys.h"
#include "gym/DataManager.h"
#include "gym/ExerciseBarController.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "gym/UpgradeUIEffectController.h"
#include "platform/base/FieldVisitor.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "services/SendEventFirebase.h"
#include "ui/UIAnimations.h"

namespace {

// Null when there is no RemoteDataController; an empty table is a separate case that callers test
// themselves.
const std::vector<DataIdle>* IdleRows() {
  const RemoteDataController* data = RemoteDataController::instance;
  return data ? &data->idleData : nullptr;
}

// Assigns only on a change, so a steady frame copies no strings.
void SetSprite(kg::Image* img, const std::string& sprite) {
  if (img && img->sprite != sprite) img->sprite = sprite;
}

}  // namespace

// Levels count from 1 and rows from 0, so level 1 reads rows[0]. In a table of 50 rows, 50 is the
// last level accepted and 51 throws. The result refers into the table itself and is good only as
// long as the table stays unchanged.
const DataIdle& PartManager::Row(int level) const {
  const std::vector<DataIdle>* rows = IdleRows();
  if (!rows || rows->empty())
    throw std::logic_error(std::string(TypeName()) +
                           ": the idle table is not loaded (RemoteDataController must have run "
                           "before a panel reads its prices)");
  if (level < 1 || level > static_cast<int>(rows->size()))
    throw std::logic_error(std::string(TypeName()) + ": level " + std::to_string(level) +
                           " has no row in the idle table, which has " +
                           std::to_string(rows->size()) + " rows");
  return (*rows)[static_cast<size_t>(level - 1)];
}

// The row's multiplier times this part's income column: multiply 1.5 and income 20 give 30.
float PartManager::IncomeAt(int level) const {
  const DataIdle& row = Row(level);
  return row.multiply * static_cast<float>(IncomeOf(row));
}

// The order matters: maxLevel bounds the levels, and the levels choose the rows the prices come
// from.
void PartManager::LoadLevelsAndPrices() {
  const std::vector<DataIdle>* rows = IdleRows();
  // With no rows this is 0; max(maxLevel, 1) below then keeps the clamp's upper bound from falling
  // under its lower one, and Row throws its own message. With 60 rows a stored 0 becomes 1 and a
  // stored 75 becomes 60.
  maxLevel = rows ? static_cast<int>(rows->size()) : 0;
  // Read without DataManager's 0-to-1 replacement, so a stored 0 (or a level past the table)
  // would index outside it.
  levelSpeed = std::clamp(SaveKeys::Read(SaveKeys::Level(SpeedKey())), 1, std::max(maxLevel, 1));
  levelWeight = std::clamp(SaveKeys::Read(SaveKeys::Level(WeightKey())), 1, std::max(maxLevel, 1));
  costSpeed = static_cast<float>(SpeedCost(Row(levelSpeed)));
  costWeight = static_cast<float>(WeightCost(Row(levelWeight)));

  // These three are read with the client id as well. For the leg panel the speed key has the same
  // text as SpeedKey(), so only the id tells the two reads apart.
  const int client = SaveKeys::Read(SaveKeys::lastClientID);
  const std::string part = PartName();
  lvSpeed = SaveKeys::Read(SaveKeys::Level("level" + part + "Speed"), client);
  lvWeight = SaveKeys::Read(SaveKeys::Level("level" + part + "Weight"), client);
  lvExcercise = SaveKeys::Read(SaveKeys::Level("level" + part + "Exercise"), client);
}

// Both bars are filled with starting set, so a stage finished in an earlier run does not play its
// completion again.
void PartManager::LoadData() {
  animSpeed = Row(levelSpeed).speed;
  FillProgressBar(true, true);
  FillProgressBar(false, true);
}

// A missing table counts as the cap, so a click does nothing instead of throwing in Row.
bool PartManager::AtCap(int level) const {
  const std::vector<DataIdle>* rows = IdleRows();
  return !rows || level >= static_cast<int>(rows->size());
}

// The price is taken before the level rises, while costSpeed still belongs to the current level.
// The AtCap test guarantees a row for the raised level. costSpeed is not refreshed here and still
// holds the price just paid on return.
void PartManager::OnClickSpeed() {
  if (AtCap(levelSpeed)) return;  // the next level has no row
  if (auto* effects = UpgradeUIEffectController::Instance(); effects && PlayerController::Instance)
    effects->getEffectFromPool(PlayerController::Instance->transform()->position());
  if (GameUIManager::Instance) GameUIManager::Instance->SpendEnergy(costSpeed);
  levelSpeed += 1;
  ++lvSpeed;
  // Set before ChangeAnimSpeed, which is passed no speed.
  animSpeed = Row(levelSpeed).speed;
  if (PlayerController::Instance) PlayerController::Instance->ChangeAnimSpeed();
  FillProgressBar(false, false);
  if (AudioManager::Instance) AudioManager::Instance->PlayUpgradeClick();
  AudioManager::PlayPurchase(levelSpeed);
  // Stores the level just left: buying from 7 to 8 writes 7, while the event and the purchase
  // sound get 8.
  SaveKeys::Write(SaveKeys::currentLevelSpeed, levelSpeed - 1);
  SendEventFirebase::SendEvent_upgrade_speed("", levelSpeed);
  EffectButton(true, false);
  if (GameUIManager::Instance) GameUIManager::Instance->IncreasePower();
  // Price, level and power reach the store in this frame's commit, together.
  if (DataManager::Instance) DataManager::Instance->SaveData();
}

// Follows the same order as OnClickSpeed, but leaves animSpeed alone and has the exercise chosen
// again instead. costWeight likewise keeps the price just paid.
void PartManager::OnClickWeight() {
  if (AtCap(levelWeight)) return;
  if (auto* effects = UpgradeUIEffectController::Instance(); effects && PlayerController::Instance)
    effects->getEffectFromPool(PlayerController::Instance->transform()->position());
  if (GameUIManager::Instance) GameUIManager::Instance->SpendEnergy(costWeight);
  levelWeight += 1;
  ++lvWeight;
  if (AudioManager::Instance) AudioManager::Instance->PlayUpgradeClick();
  AudioManager::PlayPurchase(levelWeight);
  FillProgressBar(true, false);
  SaveKeys::Write(SaveKeys::currentLevelWeight, levelWeight - 1);
  SendEventFirebase::SendEvent_upgrade_weight("", levelWeight);
  // A new weight stage shows its machine and clip at once.
  if (ExerciseBarController::Instance) ExerciseBarController::Instance->changeExercise();
  EffectButton(false, true);
  if (GameUIManager::Instance) GameUIManager::Instance->IncreasePower();
  if (DataManager::Instance) DataManager::Instance->SaveData();
}

void PartManager::ChangeExcercise() {}

// Integer division rounds down: levels 4 and 7 give 5.
int PartManager::getCurrentPartLevel() const {
  return (levelSpeed + levelWeight) / 2;
}

// Shows the progress within a stage, which is 3 levels for speed and the HUD's levelUp for weight.
// For speed, level 2 fills a third, level 3 two thirds, and level 4 starts a new stage: the bar
// runs to full and is then emptied. With starting set, level 4 leaves the bar untouched.
void PartManager::FillProgressBar(bool isWeight, bool starting) {
  kg::Image* bar = isWeight ? excerciseFill : speedFill;
  int& tween = isWeight ? weightFillTween : speedFillTween;
  const int level = isWeight ? levelWeight : levelSpeed;
  int perStage = 3;
  if (isWeight) {
    perStage = GameUIManager::Instance ? GameUIManager::Instance->levelUp : 10;
    // Checked before the modulo below, which would divide by zero.
    if (perStage < 1)
      throw std::logic_error("GameUIManager.levelUp is " + std::to_string(perStage) +
                             ": the weight bar fills once per levelUp levels; set it positive");
  }
  // Level 1 also gives a remainder of 0 and would otherwise look like a completed stage.
  if (!bar || level == 1) return;
  const float f = static_cast<float>((level - 1) % perStage) / static_cast<float>(perStage);
  float target = f;
  if (f == 0) {
    if (starting) return;
    target = 1;  // a stage has just been completed: fill up, then start empty
  }
  // The earlier tween is stopped first, or two quick purchases would have two tweens writing the
  // same fillAmount.
  kg::Tween::Kill(tween);
  kg::TweenHandle h = kg::Tween::FillAmount(bar, target, 0.3f);
  // f stays below 1, so the exact comparison matches only the target set for a completed stage.
  if (target == 1) h.OnComplete([bar] { bar->fillAmount = 0; });
  // tween is a reference to this bar's own field, so the next call finds the id to stop.
  tween = h.Id();
}

// Callers set one flag; isWeight alone picks the icon and the slot. iconImg holds the weight icon
// at 0 and the speed icon at 1.
void PartManager::EffectButton(bool isSpeed, bool isWeight) {
  GameUIManager* hud = GameUIManager::Instance;
  if (!hud || !hud->mainCanvas) return;
  UIAnimations* icon = isWeight ? hud->iconWeight : hud->iconSpeed;
  const size_t slot = isWeight ? 0 : 1;
  if (!icon || slot >= iconImg.size() || !iconImg[slot]) return;
  kg::GameObject* copy = kg::Engine::Current().Instantiate(*icon->gameObject(), hud->mainCanvas);
  // The template may be inactive and its copy with it, so the copy is switched on, then moved over
  // the panel's icon before its animation starts.
  if (!copy->activeSelf()) copy->SetActive(true);
  copy->transform().SetPosition(iconImg[slot]->transform()->position());
  if (auto* anim = copy->GetComponent<UIAnimations>()) anim->IdleClickButtonAnim();
}

// Money and cap are judged apart: a button and its sprite need both, while the label's colour
// follows money alone.
void PartManager::UpdateUI() {
  const GameUIManager* hud = GameUIManager::Instance;
  if (!hud) return;
  const double money = hud->energyCurrent;
  const bool affordSpeed = money >= costSpeed;
  const bool affordWeight = money >= costWeight;
  // While maxLevel is 0, levels from 1 up count as capped and the buttons stay off.
  const bool capSpeed = levelSpeed >= maxLevel;
  const bool capWeight = levelWeight >= maxLevel;
  if (buttonSpeed) buttonSpeed->interactable = affordSpeed && !capSpeed;
  if (buttonWeight) buttonWeight->interactable = affordWeight && !capWeight;
  SetSprite(imgSpeed, affordSpeed && !capSpeed ? imgButtonUnlocked : imgButtonLocked);
  SetSprite(imgWeight, affordWeight && !capWeight ? imgButtonUnlocked : imgButtonLocked);
  if (speedTxt) speedTxt->color = affordSpeed ? colorUnlocked : colorLocked;
  if (weightTxt) weightTxt->color = affordWeight ? colorUnlocked : colorLocked;

  // Texts change only with a level or a price, so they are rewritten only then: the idle frame
  // allocates nothing.
  if (levelSpeed != shownLevelSpeed || costSpeed != shownCostSpeed) {
    if (textLevelSpeed) textLevelSpeed->text = std::to_string(levelSpeed);
    if (textCostSpeed) textCostSpeed->text = CurrencyManager::Convert(costSpeed);
    // Recorded even when a text is null, so a partial panel does not repeat this block each frame.
    shownLevelSpeed = levelSpeed;
    shownCostSpeed = costSpeed;
  }
  if (levelWeight != shownLevelWeight || costWeight != shownCostWeight) {
    if (textLevelWeight) textLevelWeight->text = std::to_string(levelWeight);
    if (textCostWeight) textCostWeight->text = CurrencyManager::Convert(costWeight);
    shownLevelWeight = levelWeight;
    shownCostWeight = costWeight;
  }
  // At the cap the maximum marker takes the place of the price.
  SetShown(textMaxSpeed, capSpeed);
  SetShown(textMaxWeight, capWeight);
  if (textCostSpeed) SetShown(textCostSpeed->gameObject(), !capSpeed);
  if (textCostWeight) SetShown(textCostWeight->gameObject(), !capWeight);
}

void PartManager::Update() {
  UpdateUI();
}

void PartManager::Inspect(kg::FieldVisitor& v) {
  // A local copy that is not written back: the visitor sees the part but cannot change it. A value
  // outside 0 to 2 is named "?" instead of indexing past kNames.
  int part = static_cast<int>(currentBodyPart);
  static constexpr const char* kNames[] = {"Arm", "Leg", "Body"};
  v.Enum("currentBodyPart", part, part >= 0 && part <= 2 ? kNames[part] : "?");
  v.Field("textLevelSpeed", textLevelSpeed);
  v.Field("textLevelWeight", textLevelWeight);
  v.Field("textCostSpeed", textCostSpeed);
  v.Field("textCostWeight", textCostWeight);
  v.Field("costSpeed", costSpeed);
  v.Field("costWeight", costWeight);
  v.Field("levelSpeed", levelSpeed);
  v.Field("levelWeight", levelWeight);
  v.Field("buttonSpeed", buttonSpeed);
  v.Field("buttonWeight", buttonWeight);
  v.Field("imgSpeed", imgSpeed);
  v.Field("imgWeight", imgWeight);
  v.Field("animSpeed", animSpeed);
  v.Field("iconImg", iconImg);
  v.Field("excerciseFill", excerciseFill);
  v.Field("speedFill", speedFill);
  v.Field("speedTxt", speedTxt);
  v.Field("weightTxt", weightTxt);
  v.Field("lvSpeed", lvSpeed);
  v.Field("lvWeight", lvWeight);
  v.Field("lvExcercise", lvExcercise);
  v.Field("maxLevel", maxLevel);
  v.Field("textMaxSpeed", textMaxSpeed);
  v.Field("textMaxWeight", textMaxWeight);
  v.Field("imgButtonUnlocked", imgButtonUnlocked);
  v.Field("imgButtonLocked", imgButtonLocked);
  v.Field("colorUnlocked", colorUnlocked);
  v.Field("colorLocked", colorLocked);
}
