// [FigureTapBox] on the real game scene: the trainee's tap box is where his figure is drawn,
// standing or lying along the bench.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "../gym/GameSceneFixture.h"
#include "content/FigureRig.h"
#include "gym/ExerciseBarController.h"
#include "gym/ExerciseContentController.h"
#include "gym/Exercises.h"
#include "gym/PlayerController.h"
#include "platform/motion/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"

namespace kg::test {
namespace {

using content::FigureRig;
using content::RigPose;

class FigureTapBoxTest : public GameSceneFixture {
 protected:
  void Choose(Exercises exercise) {
    ExerciseBarController& bar = *ExerciseBarController::Instance;
    for (size_t i = 0; i < bar.exercises.size(); ++i)
      if (bar.exercises[i] && bar.exercises[i]->currentExercise == exercise)
        bar.lastSelectedExercise = static_cast<int>(i);
    bar.changeExercise();
    Frames(3);
  }

  // Where a point of the trainee's posed figure (figure heights from his feet) is drawn on
  // the screen: the painter stands him facing the camera, one height tall along its up.
  Vector2 OnScreen(const Figure& f, Vector2 at) const {
    const Camera& cam = *Camera::main();
    const Vector3 up = cam.transform()->rotation() * Vector3{0, 1, 0};
    const Transform& t = f.gameObject()->transform();
    const float h = f.height * std::fabs(t.lossyScale().y);
    const Vector3 feet = cam.WorldToScreenPoint(t.position());
    const Vector3 top = cam.WorldToScreenPoint(t.position() + up * h);
    const float px = std::hypot(top.x - feet.x, top.y - feet.y);
    return {feet.x + at.x * f.facing * px, feet.y + at.y * px};
  }

  bool Taps(Vector2 screen) const {
    PlayerController* p = PlayerController::Instance;
    auto* box = p->gameObject()->GetComponent<BoxCollider>();
    RaycastHit hit;
    return box->Raycast(Camera::main()->ScreenPointToRay(screen), 1000, hit);
  }
};

TEST_F(FigureTapBoxTest, ATapCountsOnTheFigureAsDrawnStandingOrLyingOnTheBench) {
  Open();
  Frames(2);
  ASSERT_NE(ExerciseBarController::Instance, nullptr);
  const Figure& f = *engine->ActiveScene()->Find("Gym/Player/PlayerSmall")->GetComponent<Figure>();
  const Animator& anim = *PlayerController::Instance->anim;
  auto posed = [&] {
    FigureRig rig;
    rig.Pose(RigPose::Read([&](std::string_view n) { return anim.Sample(n); }), true, f.build);
    return rig;
  };
  // Where his head is when he stands: the standing pose's head, on his spot.
  FigureRig standing;
  standing.Pose(RigPose{}, false, f.build);
  const Vector2 standingHead = standing.Tip(FigureRig::Head);
  const struct {
    Exercises exercise;
    bool lying;
  } cases[] = {{Exercises::Arm1, false}, {Exercises::Body1, true}, {Exercises::Leg1, false}};
  for (const auto& c : cases) {
    Choose(c.exercise);
    const std::string what = "exercise " + std::to_string(static_cast<int>(c.exercise));
    const FigureRig rig = posed();
    EXPECT_EQ(
        std::fabs(RigPose::Read([&](std::string_view n) { return anim.Sample(n); }).root) > 45,
        c.lying)
        << what;
    // His head, chest, hips and the knee nearest the bench's end all take the tap.
    for (auto [name, at] : {std::pair{"head", rig.Tip(FigureRig::Head)},
                            std::pair{"chest", rig.Tip(FigureRig::Spine)},
                            std::pair{"hips", rig.Pivot(FigureRig::Pelvis)},
                            std::pair{"knee", rig.Pivot(FigureRig::ShinR)}})
      EXPECT_TRUE(Taps(OnScreen(f, at))) << what << ": a tap on his " << name;
    // Where his head would be standing counts only while he stands there.
    EXPECT_EQ(Taps(OnScreen(f, standingHead)), !c.lying) << what << ": the standing head";
    // Lying, the box ends with him: a little past his head along the bench is the room.
    if (c.lying) {
      const Vector2 head = rig.Tip(FigureRig::Head);
      EXPECT_FALSE(Taps(OnScreen(f, {head.x - 0.3f, head.y}))) << what << ": past his head";
    }
  }
}

}  // namespace
}  // namespace kg::test
