#pragma once
// Figures that something else covers whole while it is shown are not drawn then: the match
// preview's fighters stay shown through a match (the game hides them only when its panel
// closes) behind the arena's back wall. Drawn, they would cost a frame's worth of limbs for
// nothing, and as things that move they would keep the arena's still parts out of the
// window's kept layer.
//
// Only the Figure components are switched off and on again; the objects keep the active state
// the game gives them.
#include <vector>

#include "platform/scene/Component.h"

namespace kg {
class Figure;
class GameObject;
}  // namespace kg

namespace content {

class CoveredFigures : public kg::Component {
  KG_COMPONENT(CoveredFigures)
 public:
  std::vector<kg::Figure*> figures;  // may hold nulls
  kg::GameObject* cover = nullptr;   // while active in the hierarchy, the figures are not drawn

  // After the game's own Update, so a cover shown this frame already hides them when drawn.
  int ExecutionOrder() const override { return 1000; }
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;
};

}  // namespace content
