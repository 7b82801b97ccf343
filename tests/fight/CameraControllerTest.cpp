// The fight camera's shake when a fighter takes a hit.
#include <gtest/gtest.h>

#include <cmath>

#include "ArenaSceneFixture.h"
#include "fight/CameraController.h"
#include "platform/scene/Camera.h"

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

// How far the arena moves on the canvas during a shake: the opponent's point, shot through the
// shaken camera against the resting one.
TEST_F(CameraShake, APowerBlowMovesTheArenaVisiblyAnOrdinaryBlowBarely) {
  struct Case {
    HitInfo blow;
    float atMostWorld;    // largest camera offset
    float atLeastCanvas;  // largest move of the arena on the 1242 x 2208 canvas (about 28 at
                          // 0.08 and 70 to 105 at 0.3, by the shake's random directions)
    float atMostCanvas;
  };
  const Case cases[] = {
      {HitInfo::LeftPunch, CameraController::kStrength, 2, 40},
      {HitInfo::Kick, CameraController::kStrength, 2, 40},
      {HitInfo::PowerPunch, CameraController::kBigStrength, 45, 200},
      {HitInfo::HurricaneKick, CameraController::kBigStrength, 45, 200},
      {HitInfo::ChapaKick, CameraController::kBigStrength, 45, 200},
  };
  OpenArena();
  HoldBoth();
  CameraController* cam = CameraController::Instance();
  ASSERT_NE(cam, nullptr);
  kg::Camera* view = fsc()->screenCam;
  const kg::Vector3 target = opponent()->transform()->position() + kg::Vector3{0, 1.2f, 0};
  const kg::Vector3 rest = cam->transform()->position();
  const kg::Vector3 still = view->WorldToScreenPoint(target);
  for (const Case& c : cases) {
    client()->getHit(c.blow, 0);  // no damage: every case finds the fight as it was
    float world = 0, canvas = 0;
    const double t0 = kg::Time::time();
    while (kg::Time::time() - t0 < 0.45) {
      session->Frame(kFrame);
      const kg::Vector3 d = cam->transform()->position() - rest;
      world = std::max(world, std::sqrt(kg::Vector3::Dot(d, d)));
      const kg::Vector3 p = view->WorldToScreenPoint(target);
      canvas = std::max(canvas, std::hypot(p.x - still.x, p.y - still.y));
    }
    EXPECT_LE(world, c.atMostWorld + 1e-4f) << HitInfoName(c.blow);
    EXPECT_GE(canvas, c.atLeastCanvas) << HitInfoName(c.blow);
    EXPECT_LE(canvas, c.atMostCanvas) << HitInfoName(c.blow);
    GameSeconds(0.1);
    const kg::Vector3 d = cam->transform()->position() - rest;
    EXPECT_LT(std::sqrt(kg::Vector3::Dot(d, d)), 1e-4f) << HitInfoName(c.blow);
  }
}

// Blows 0.1 s apart, each landing inside the last one's shake: the camera still ends at rest.
TEST_F(CameraShake, OverlappingShakesEndWhereTheCameraRested) {
  OpenArena();
  HoldBoth();
  CameraController* cam = CameraController::Instance();
  ASSERT_NE(cam, nullptr);
  const kg::Vector3 rest = cam->transform()->position();
  const HitInfo blows[] = {HitInfo::LeftPunch, HitInfo::PowerPunch, HitInfo::RightPunch,
                           HitInfo::Kick,      HitInfo::ChapaKick,  HitInfo::StomachPunch};
  for (const HitInfo b : blows) {
    client()->getHit(b, 0);
    GameSeconds(0.1);
    EXPECT_TRUE(cam->shaking()) << HitInfoName(b);
  }
  GameSeconds(0.6);
  EXPECT_FALSE(cam->shaking());
  const kg::Vector3 d = cam->transform()->position() - rest;
  EXPECT_LT(std::sqrt(kg::Vector3::Dot(d, d)), 1e-4f);
}

}  // namespace
}  // namespace kg::test
