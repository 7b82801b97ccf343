// Cameras map the screen to world rays and back; physics casts find what those rays hit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

struct CameraPhysicsTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  // Builds the scene before returning, so pointers the builder stores through its captures can be
  // used at once, without a frame.
  void Load(kg::SceneBuilder b) {
    engine.RegisterScene(0, "Test", std::move(b));
    engine.LoadSceneNow(0);
  }
};

void ExpectNear(kg::Vector3 a, kg::Vector3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(CameraPhysicsTest, ScreenPointsSurviveTheTripIntoTheWorldAndBack) {
  struct Case {
    const char* name;
    bool orthographic;
    kg::Vector3 position, euler;
  };
  const Case cases[] = {
      {"perspective at the origin", false, {0, 0, 0}, {0, 0, 0}},
      {"perspective turned and tilted", false, {0.47f, 2.58f, -3}, {20, 180, 0}},
      {"perspective rolled", false, {-4, 1, 7}, {-15, 40, 30}},
      {"orthographic turned", true, {2, 3, -5}, {10, 250, 0}},
  };
  const kg::Vector2 points[] = {{621, 1104}, {0, 0}, {1242, 2208}, {100, 2000}, {1000, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kg::Camera* cam = nullptr;
    kg::GameObject* rig = nullptr;
    engine.RegisterScene(static_cast<int>(&c - cases), c.name, [&](kg::Scene& s) {
      rig = s.CreateObject("Rig");  // the camera sits under a moved parent, as the gym's does
      rig->transform().SetLocalPosition({1, 0, 0});
      auto* o = s.CreateObject("Camera", rig);
      // The rig adds 1 in x and does not turn or scale, so taking that off puts the camera at
      // c.position in the world: an x of 0.47 becomes a local -0.53.
      o->transform().SetLocalPosition(c.position - kg::Vector3{1, 0, 0});
      o->transform().SetLocalEulerAngles(c.euler);
      cam = o->AddComponent<kg::Camera>();
      cam->orthographic = c.orthographic;
    });
    engine.LoadSceneNow(static_cast<int>(&c - cases));
    for (kg::Vector2 p : points) {
      const kg::Ray ray = cam->ScreenPointToRay(p);
      const kg::Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(6));
      EXPECT_NEAR(back.x, p.x, 0.05f);
      EXPECT_NEAR(back.y, p.y, 0.05f);
      // z is depth along the forward axis, not distance along the ray, so in perspective a ray
      // towards a corner gives less than 6; half of that is the floor.
      EXPECT_GT(back.z, 6 * 0.5f) << "in front of the camera";
    }
    // The screen's centre looks straight down the camera's forward axis.
    const kg::Vector3 forward = cam->transform()->rotation() * kg::Vector3{0, 0, 1};
    ExpectNear(cam->ScreenPointToRay({621, 1104}).direction, forward, 1e-5f, "centre ray");
    EXPECT_LT(cam->WorldToScreenPoint(cam->transform()->position() - forward).z, 0) << "behind";
  }
}

TEST_F(CameraPhysicsTest, ThePerspectiveViewSpansItsVerticalFieldOfView) {
  kg::Camera* cam = nullptr;
  Load([&](kg::Scene& s) {
    cam = s.CreateObject("Camera")->AddComponent<kg::Camera>();
    cam->fieldOfView = 90;
  });
  // With 90 degrees the top edge is one unit up at one unit ahead; the side edge aspect times that.
  const kg::Vector3 top = cam->WorldToScreenPoint({0, 1, 1});
  // aspect is width over height, 1242 / 2208 = 0.5625, so this point sits 0.5625 to the right at
  // depth 1 and lands on the right edge.
  const kg::Vector3 side = cam->WorldToScreenPoint({kg::Camera::aspect(), 0, 1});
  EXPECT_NEAR(top.y, 2208, 0.05f);
  EXPECT_NEAR(top.x, 621, 0.05f);
  EXPECT_NEAR(side.x, 1242, 0.05f) << "screen right is the camera's local +x";
  // Depth, not distance: the point {0, 1, 1} is about 1.41 from the camera but 1 ahead of it.
  EXPECT_NEAR(top.z, 1, 1e-6f);
}

TEST_F(CameraPhysicsTest, MainIsTheFirstEnabledCameraMarkedMain) {
  kg::Camera *first = nullptr, *second = nullptr;
  Load([&](kg::Scene& s) {
    s.CreateObject("Unmarked")->AddComponent<kg::Camera>();
    first = s.CreateObject("First")->AddComponent<kg::Camera>();
    first->isMain = true;
    second = s.CreateObject("Second")->AddComponent<kg::Camera>();
    second->isMain = true;
  });
  // Unmarked was created before both but lacks isMain, so it is passed over. The answer follows
  // the current state and is not kept from an earlier call: it falls to second, then to null, and
  // goes back to first once that is active again.
  EXPECT_EQ(kg::Camera::main(), first);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(kg::Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(kg::Camera::main(), nullptr);
  first->gameObject()->SetActive(true);
  EXPECT_EQ(kg::Camera::main(), first);
}

TEST_F(CameraPhysicsTest, ARayHitsTheNearestColliderOnAnAllowedLayer) {
  kg::GameObject *near = nullptr, *far = nullptr, *bonus = nullptr;
  Load([&](kg::Scene& s) {
    near = s.CreateObject("Near");
    near->transform().SetLocalPosition({0, 0, 5});
    near->AddComponent<kg::BoxCollider>();
    bonus = s.CreateObject("Bonus");
    bonus->layer = 8;
    bonus->transform().SetLocalPosition({0, 0, 8});
    bonus->AddComponent<kg::SphereCollider>();
    far = s.CreateObject("Far");
    far->transform().SetLocalPosition({0, 0, 20});
    far->AddComponent<kg::BoxCollider>(kg::Vector3{}, kg::Vector3{4, 4, 4});
  });
  const kg::Ray ray{{0, 0, 0}, {0, 0, 2}};  // not unit length: casts normalise
  struct Case {
    const char* name;
    float maxDistance;
    int mask;
    kg::GameObject* expected;
    float distance;
  };
  // All three colliders lie on the ray. The unit box at z 5 is entered at 4.5, the sphere of
  // radius 0.5 at z 8 is entered at 7.5, and the box 4 deep at z 20 would be entered at 18. near
  // and far stay on layer 0 and bonus is on 8, so masking out both bits leaves nothing, and a
  // reach of 4.4 stops just short of near.
  const Case cases[] = {
      {"every layer", INFINITY, kg::Physics::kAllLayers, near, 4.5f},
      {"only the bonus layer", INFINITY, kg::Physics::LayerBit(8), bonus, 7.5f},
      {"the bonus layer masked out", INFINITY,
       ~kg::Physics::LayerBit(8) & ~kg::Physics::LayerBit(0), nullptr, 0},
      {"everything but the default layer", INFINITY, ~kg::Physics::LayerBit(0), bonus, 7.5f},
      {"too short to reach", 4.4f, kg::Physics::kAllLayers, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kg::RaycastHit hit;
    const bool got = kg::Physics::Raycast(ray, hit, c.maxDistance, c.mask);
    ASSERT_EQ(got, c.expected != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.gameObject(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    ExpectNear(hit.point, {0, 0, c.distance}, 1e-4f, "point");
  }
  near->SetActive(false);
  kg::RaycastHit hit;
  ASSERT_TRUE(kg::Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.gameObject(), bonus) << "an inactive object is passed through";
  // 32 and -1 lie outside the bits of a 32-bit mask, where a C++ shift would be undefined, so
  // LayerBit has to answer 0, which matches no layer.
  EXPECT_FALSE(kg::Physics::LayerBit(32) || kg::Physics::LayerBit(-1)) << "no such layers";
}

TEST_F(CameraPhysicsTest, ShapesFollowTheirObjectsRotationAndScale) {
  kg::GameObject *plank = nullptr, *ball = nullptr;
  Load([&](kg::Scene& s) {
    // A plank 4 wide, 1 high, 0.2 deep, turned a quarter about y: now thin in x and long in z.
    plank = s.CreateObject("Plank");
    plank->transform().SetLocalEulerAngles({0, 90, 0});
    plank->AddComponent<kg::BoxCollider>(kg::Vector3{}, kg::Vector3{4, 1, 0.2f});
    auto* parent = s.CreateObject("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    ball = s.CreateObject("Ball", parent);
    ball->AddComponent<kg::SphereCollider>();  // radius 0.5, doubled by the parent
  });
  kg::RaycastHit hit;
  // The turned plank spans -0.1 to 0.1 in x and -2 to 2 in z. This ray runs along z at x 1.5,
  // inside the unturned width of 4 but clear of the turned plank.
  EXPECT_FALSE(kg::Physics::Raycast({{1.5f, 0, -10}, {0, 0, 1}}, hit))
      << "where the unturned plank would be";
  // At z 1.5 the ray meets the plank's long side at x -0.1, so from x -10 the distance is 9.9. An
  // unturned plank, 0.2 deep, would be missed.
  ASSERT_TRUE(kg::Physics::Raycast({{-10, 0, 1.5f}, {1, 0, 0}}, hit));
  EXPECT_EQ(hit.gameObject(), plank);
  EXPECT_NEAR(hit.distance, 9.9f, 1e-4f);

  // The doubled radius is 1, so the ray from z -10 enters at z -1, after 9 units; with the scale
  // ignored it would be 9.5.
  ASSERT_TRUE(kg::Physics::Raycast({{10, 0, -10}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.gameObject(), ball);
  EXPECT_NEAR(hit.distance, 9, 1e-4f);
  // z 0.5 is within the radius of 1: the ray leaves the ball without entering it, and leaving is
  // no hit.
  EXPECT_FALSE(kg::Physics::Raycast({{10, 0, 0.5f}, {0, 0, 1}}, hit)) << "a ray from inside";
}

TEST_F(CameraPhysicsTest, AScreenTapThroughTheMainCameraFindsWhatItShows) {
  kg::GameObject* bonus = nullptr;
  Load([&](kg::Scene& s) {
    auto* cam = s.CreateObject("Camera");
    cam->transform().SetLocalPosition({0, 1, -10});
    cam->transform().SetLocalEulerAngles({10, 0, 0});
    cam->AddComponent<kg::Camera>()->isMain = true;
    bonus = s.CreateObject("Bonus");
    bonus->transform().SetLocalPosition({2, -1, 3});
    bonus->layer = 8;
    bonus->AddComponent<kg::SphereCollider>();
  });
  kg::Camera* cam = kg::Camera::main();
  const kg::Vector3 onScreen = cam->WorldToScreenPoint(bonus->transform().position());
  kg::RaycastHit hit;
  // The tap keeps x and y of the projected centre and drops the depth, so the ray has to find the
  // sphere again. The mask limits both casts to layer 8, and the second, 200 pixels to the right,
  // must pass the sphere by.
  ASSERT_TRUE(kg::Physics::Raycast(cam->ScreenPointToRay({onScreen.x, onScreen.y}), hit, INFINITY,
                                   kg::Physics::LayerBit(8)));
  EXPECT_EQ(hit.gameObject(), bonus);
  EXPECT_FALSE(kg::Physics::Raycast(cam->ScreenPointToRay({onScreen.x + 200, onScreen.y}), hit,
                                    INFINITY, kg::Physics::LayerBit(8)));
}

TEST_F(CameraPhysicsTest, A2DProbeWithoutDirectionTestsThePoint) {
  kg::BoxCollider2D *target = nullptr, *turned = nullptr;
  Load([&](kg::Scene& s) {
    auto* o = s.CreateObject("Target");
    o->transform().SetLocalPosition({100, 200, 0});
    target = o->AddComponent<kg::BoxCollider2D>(kg::Vector2{}, kg::Vector2{50, 50});
    auto* t = s.CreateObject("Turned");  // 100 x 10, turned upright about z
    t->transform().SetLocalPosition({400, 200, 0});
    t->transform().SetLocalEulerAngles({0, 0, 90});
    turned = t->AddComponent<kg::BoxCollider2D>(kg::Vector2{}, kg::Vector2{100, 10});
  });
  const float reach = 2208;
  // target covers x 75 to 125 and y 175 to 225; turned covers x 395 to 405 and y 150 to 250. So
  // {400, 240} is inside only because of the turn, and {440, 200} would be inside only without it.
  // With no direction the long reach must not widen the test: {130, 200} is 5 units off and
  // misses.
  const struct {
    kg::Vector2 origin, direction;
    float maxDistance;
    kg::Collider2D* expected;
  } cases[] = {
      {{110, 210}, {0, 0}, reach, target}, {{130, 200}, {0, 0}, reach, nullptr},
      {{400, 240}, {0, 0}, reach, turned}, {{440, 200}, {0, 0}, reach, nullptr},
      {{0, 200}, {1, 0}, 100, target},                                          // enters at x 75
      {{0, 200}, {1, 0}, 50, nullptr},     {{0, 260}, {1, 0}, reach, nullptr},  // passes above both
      {{300, 200}, {5, 0}, reach, turned},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.origin.x) + "," + std::to_string(c.origin.y));
    EXPECT_EQ(kg::Physics2D::Raycast(c.origin, c.direction, c.maxDistance), c.expected);
  }
  // The same point found target in the first row, so the null comes from the disabling alone.
  target->SetEnabled(false);
  EXPECT_EQ(kg::Physics2D::Raycast({110, 210}, {0, 0}, reach), nullptr) << "a disabled collider";
}

}  // namespace
