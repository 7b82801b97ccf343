// The fight camera's shake when a fighter takes a hit.
#include <gtest/gtest.h>

#include <cmath>

#include "ArenaSceneFixture.h"
#include "fight/CameraController.h"

namespace kg::test {
namespace {

// Hits the client directly and follows the camera's distance from its rest position frame by
// frame, checking that it moves, stays within 0.08 units and returns.
class CameraShake : public ArenaSceneFixture {};

TEST_F(CameraShake, AHitShakesTheCameraForHalfASecondAndItComesBackToRest) {
  OpenArena();
  // With both fighters held, no further blow can start another shake during the measurement.
  HoldBoth();
  CameraController* cam = CameraController::Instance();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->gameObject(), fsc()->screenCam->gameObject());
  const kg::Vector3 rest = cam->transform()->position();
  client()->getHit(HitInfo::LeftPunch, 1);
  float largest = 0;
  const double t0 = kg::Time::time();
  while (kg::Time::time() - t0 < 0.45) {
    session->Frame(kFrame);
    const kg::Vector3 d = cam->transform()->position() - rest;
    largest = std::max(largest, std::sqrt(kg::Vector3::Dot(d, d)));
  }
  EXPECT_GT(largest, 0.01f);
  EXPECT_LE(largest, 0.08f + 1e-4f);
  // Moves from about 0.45 s to 0.55 s, just past the half second the shake lasts.
  GameSeconds(0.1);
  const kg::Vector3 d = cam->transform()->position() - rest;
  EXPECT_LT(std::sqrt(kg::Vector3::Dot(d, d)), 1e-4f);
}

}  // namespace
}  // namespace kg::test
