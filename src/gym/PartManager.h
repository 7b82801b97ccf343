#pragma once

#include <string>
#include <vector>

#include "gym/BodyPart.h"
#include "platform/base/EmptyOnCopy.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace kg {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace kg
struct DataIdle;

// One body part's upgrade panel: a speed and a weight upgrade, each bought with money and
// priced by the idle table (row r serves level r + 1). ArmManager, LegManager and BodyManager
// bind it to their part and table members.
class PartManager : public kg::Component {
 public:
  BodyPart currentBodyPart = BodyPart::Arm;
  kg::Text* textLevelSpeed = nullptr;
  kg::Text* textLevelWeight = nullptr;
  kg::Text* textCostSpeed = nullptr;
  kg::Text* textCostWeight = nullptr;
  float costSpeed = 0;
  float costWeight = 0;
  int levelSpeed = 1;  // 1 ... maxLevel
  int levelWeight = 1;
  kg::Button* buttonSpeed = nullptr;
  kg::Button* buttonWeight = nullptr;
  kg::Image* imgSpeed = nullptr;
  kg::Image* imgWeight = nullptr;
  float animSpeed = 0;              // the idle table's "speed" at levelSpeed
  std::vector<kg::Image*> iconImg;  // 0: weight icon, 1: speed icon
  kg::Image* excerciseFill = nullptr;
  kg::Image* speedFill = nullptr;
  kg::Text* speedTxt = nullptr;
  kg::Text* weightTxt = nullptr;
  int lvSpeed = 1;  // per-client counters; nothing reads them
  int lvWeight = 1;
  int lvExcercise = 1;
  // The idle table's row count, set by LoadData; a purchase past it is refused. The scene value
  // stands until then.
  int maxLevel = 0;
  kg::GameObject* textMaxSpeed = nullptr;  // shown at the cap in place of the price
  kg::GameObject* textMaxWeight = nullptr;
  // The purchase buttons' looks, locked and unlocked.
  std::string imgButtonUnlocked;
  std::string imgButtonLocked;
  kg::Color colorUnlocked{1, 1, 1, 1};
  kg::Color colorLocked{0.6f, 0.6f, 0.6f, 1};

  virtual void LoadData();
  virtual void OnClickSpeed();
  virtual void OnClickWeight();
  virtual float getTotalIncome() = 0;
  // Every body-part tab calls it first. Empty: the tab handler also opens the page for the
  // workout, so re-posing the character here would undo the exercise being chosen.
  virtual void ChangeExcercise();

  int getCurrentPartLevel() const;
  void FillProgressBar(bool isWeight, bool starting);
  void EffectButton(bool isSpeed, bool isWeight);
  void UpdateUI();

  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 protected:
  // The subclass's settings-store keys and idle-table members.
  virtual const char* SpeedKey() const = 0;
  virtual const char* WeightKey() const = 0;
  virtual const char* PartName() const = 0;  // "Arm", "Leg", "Body": per-client key infix
  virtual int SpeedCost(const DataIdle& row) const = 0;
  virtual int WeightCost(const DataIdle& row) const = 0;
  virtual int IncomeOf(const DataIdle& row) const = 0;

  // The idle row of `level`; throws std::logic_error naming the panel when the table is
  // missing or too short.
  const DataIdle& Row(int level) const;
  float IncomeAt(int level) const;
  // The subclass's half of LoadData: levels (clamped to 1 ... maxLevel), prices, per-client
  // counters.
  void LoadLevelsAndPrices();
  // True when `level` is the idle table's last row (or there is no table): nothing to buy.
  bool AtCap(int level) const;

 private:
  int shownLevelSpeed = -1;  // what the texts show, so UpdateUI rewrites them only on a change
  int shownLevelWeight = -1;
  float shownCostSpeed = -1;
  float shownCostWeight = -1;
  kg::EmptyOnCopy<int> speedFillTween;  // a copy has no tween of the original's
  kg::EmptyOnCopy<int> weightFillTween;
};
