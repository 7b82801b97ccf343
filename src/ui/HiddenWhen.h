#pragma once
// Keeps `targets` hidden while `when` holds, whatever else would show them that frame (the
// fight's rage bar and flames once a fighter is down: the match is decided, its gauges go), and
// shows `standIns` exactly while it holds (a note saying why a control is gone).
#include <functional>
#include <vector>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}

class HiddenWhen : public kg::Component {
  KG_COMPONENT(HiddenWhen)

 public:
  std::vector<kg::GameObject*> targets;
  std::vector<kg::GameObject*> standIns;
  std::function<bool()> when;

  // After the game's own Update, so a target shown there is hidden before the frame is drawn.
  int ExecutionOrder() const override { return 1000; }
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override {
    v.Field("targets", targets);
    v.Field("standIns", standIns);
  }
};
