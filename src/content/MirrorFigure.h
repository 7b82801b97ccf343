#pragma once
// Draws on an interface element the figure that stands in the world: the match panel covers the
// gym with its own lit stage, and shows the preview's fighters on it as the world's models are
// (the small or the big one, whichever the game shows, in its look and pose). Each frame the
// Figure on this object takes the shown model's look and build; its own view, facing and
// draw order stay.
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}

namespace content {

class MirrorFigure : public kg::Component {
  KG_COMPONENT(MirrorFigure)
 public:
  kg::GameObject* small = nullptr;  // the world's models, each with a Figure; may be null
  kg::GameObject* big = nullptr;

  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;
};

}  // namespace content
