#pragma once
// A hint a player sees once: shown the first time `when` holds, gone after `taps` presses or
// `seconds` of showing, and never again once gone (remembered under `key` in the store).
#include <functional>
#include <string>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}

class FirstTimeHint : public kg::Component {
  KG_COMPONENT(FirstTimeHint)

 public:
  kg::GameObject* hint = nullptr;  // hidden until shown
  std::string key;                 // the store's int key: 1 once seen
  std::function<bool()> when;
  int taps = 4;
  float seconds = 6;

  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  bool showing_ = false;
  bool seen_ = false;
  int tapsSeen_ = 0;
  float shownFor_ = 0;
};
