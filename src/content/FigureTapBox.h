#pragma once
// The trainee's tap box follows his figure when he lies down. Standing, it is the box the
// scene gave him (round his whole body, whatever the exercise); lying along the bench, a long
// low one round the lying figure, so a tap on him counts and a tap where his head stood
// falls on the room.
//
// The box is set in Update from the pose the animator shows, so a tap is judged against the
// figure drawn in the frame before it (events come before Update).
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace kg {
class Animator;
class BoxCollider;
class GameObject;
}  // namespace kg

namespace content {

class FigureTapBox : public kg::Component {
  KG_COMPONENT(FigureTapBox)
 public:
  kg::BoxCollider* box = nullptr;        // on the trainee's object; may be null (does nothing)
  kg::Animator* anim = nullptr;          // the workout clock whose pose is followed; may be null
  std::vector<kg::GameObject*> figures;  // objects with a Figure each; the shown one is fitted

  void Start() override;
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::Vector3 standingCenter_, standingSize_;
  bool lying_ = false;
};

}  // namespace content
