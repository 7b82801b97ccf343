#pragma once
// The money as a player sees it arrive: a gain counts the shown figure up to the new amount
// over `countSeconds` (fast at first, settling at the end) and pops the figure when it lands;
// a purchase ticks it down quickly. A gain that a press brought (a claim, a collect, a
// reward) also flies coins from that control to the counter. Only the display counts: the
// game's money, its own text and the save hold the full amount at once.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
class Text;
}  // namespace kg
class UIAnimations;

class MoneyCounter : public kg::Component {
  KG_COMPONENT(MoneyCounter)

 public:
  static constexpr float kCountSeconds = 0.8f;
  static constexpr float kSpendSeconds = 0.25f;

  kg::Text* text = nullptr;       // where the counted figure is written
  UIAnimations* pop = nullptr;    // popped when a gain has been counted in (may be null)
  std::function<double()> money;  // the game's money now
  std::function<std::string(double)> format;  // how money reads
  kg::GameObject* coinLayer = nullptr;   // a full-screen element the coins fly in (may be null)
  kg::GameObject* coinTarget = nullptr;  // where they land: the counter's icon

  static constexpr int kCoins = 8;
  static constexpr float kCoinSeconds = 0.45f;

  double shown() const { return shown_; }

  MoneyCounter() = default;
  MoneyCounter(const MoneyCounter&) = default;
  // After the game's own Update: a gain paid in any Update of this frame starts counting now.
  int ExecutionOrder() const override { return 1000; }
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  void FlyCoins();
  bool started_ = false;
  bool counting_ = false;
  double shown_ = 0;
  double written_ = -1;  // the figure the text holds
  double from_ = 0;
  double to_ = 0;
  float elapsed_ = 0;
  float duration_ = 0;
  uint64_t coinSerial_ = 0;  // sibling names must differ, coins of two gains may fly at once
};
