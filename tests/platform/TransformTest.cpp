// World values of transforms are kept between reads; every change up the chain must reach them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Random.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

// The world position as the chain composes it, read through no cache.
kg::Vector3 Composed(const kg::Transform& t) {
  // A local position is measured in the parent's space, so the parent's TransformPoint carries it
  // to the world. At a root, local and world are the same.
  const kg::Transform* p = t.parent();
  return p ? p->TransformPoint(t.localPosition()) : t.localPosition();
}

kg::Vector3 ComposedScale(const kg::Transform& t) {
  const kg::Transform* p = t.parent();
  return p ? kg::Vector3::Scale(ComposedScale(*p), t.localScale()) : t.localScale();
}

// The runtime is declared before the engine reference that is taken from it. Loading the scene
// fills objects parent first: indices 0 to 3 are A0 to A3, and 4 to 7 are B0 to B3.
struct TransformTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  std::vector<kg::GameObject*> objects;
  void SetUp() override {
    // Two chains of four, so moves between them change the parents above a cached value.
    engine.RegisterScene(0, "T", [this](kg::Scene& s) {
      for (const char* root : {"A", "B"}) {
        kg::GameObject* parent = nullptr;
        for (int i = 0; i < 4; ++i) {
          parent = s.CreateObject(std::string(root) + std::to_string(i), parent);
          objects.push_back(parent);
        }
      }
    });
    engine.LoadSceneNow(0);
  }
  // Compares exactly, without tolerance, so a kept value must equal the recomputed one to the last
  // bit. Reading every object also fills the caches that the next change has to invalidate.
  void ExpectAllFresh(const std::string& after) {
    for (kg::GameObject* o : objects) {
      const kg::Vector3 cached = o->transform().position(), fresh = Composed(o->transform());
      EXPECT_EQ(cached, fresh) << o->Path() << " after " << after;
      EXPECT_EQ(o->transform().lossyScale(), ComposedScale(o->transform()))
          << o->Path() << " after " << after;
    }
  }
};

TEST_F(TransformTest, CachedWorldValuesFollowEveryChangeUpTheChain) {
  // A fixed seed repeats the same 400 changes on each run, so a failing step can be reproduced.
  kg::Random::Seed(7);
  auto any = [](float lo, float hi) { return kg::Random::Range(lo, hi); };
  ExpectAllFresh("the build");
  for (int step = 0; step < 400; ++step) {
    kg::GameObject* o = objects[static_cast<size_t>(kg::Random::Range(0, 8))];
    kg::Transform& t = o->transform();
    // Read a few first, so the change lands on filled caches.
    (void)objects[static_cast<size_t>(kg::Random::Range(0, 8))]->transform().position();
    std::string what;
    switch (kg::Random::Range(0, 6)) {
      case 0:
        t.SetLocalPosition({any(-50, 50), any(-50, 50), 0});
        what = "SetLocalPosition";
        break;
      case 1:
        t.SetLocalEulerAngles({0, 0, any(-180, 180)});
        what = "SetLocalEulerAngles";
        break;
      case 2:
        // Scales keep clear of zero, through which a world position could not be brought back into
        // the parent's space.
        t.SetLocalScale({any(0.5f, 2), any(0.5f, 2), 1});
        what = "SetLocalScale";
        break;
      case 3:
        // This one takes a world position, so the result depends on every ancestor the object has
        // at that moment.
        t.SetPosition({any(-50, 50), any(-50, 50), 0});
        what = "SetPosition";
        break;
      case 4: {
        // Anywhere that is not below itself.
        kg::GameObject* p = objects[static_cast<size_t>(kg::Random::Range(0, 8))];
        bool below = false;
        // Walks from the chosen parent up to its root. Meeting the object on the way, or at the
        // start, means the move would close the chain into a loop, so it is skipped.
        for (kg::GameObject* a = p; a; a = a->parent()) below = below || a == o;
        if (!below) o->SetParent(p, kg::Random::Range(0, 2) == 1);
        what = "SetParent";
        break;
      }
      default:
        o->SetParent(nullptr);
        what = "SetParent(null)";
        break;
    }
    ExpectAllFresh(what + " on " + o->Path());
    // Once one value is stale, later steps would mostly repeat the same failure, so the first one
    // ends the run.
    if (HasFailure()) break;
  }
}

// A leaf read on its own fills its cache without reading its ancestors' caches: a change up the
// chain must still reach it, whichever ancestor changes and however.
TEST_F(TransformTest, ALeafReadAloneSeesEveryLaterChangeAboveIt) {
  // The lambdas below capture nothing, which is what lets them convert to this plain function
  // pointer.
  struct Change {
    const char* what;
    void (*apply)(kg::Transform&);
  };
  const Change changes[] = {
      {"SetLocalPosition",
       [](kg::Transform& t) {
         t.SetLocalPosition({5, -3, 0});
       }},
      {"SetLocalEulerAngles",
       [](kg::Transform& t) {
         t.SetLocalEulerAngles({0, 0, 30});
       }},
      {"SetLocalScale",
       [](kg::Transform& t) {
         t.SetLocalScale({2, 0.5f, 1});
       }},
  };
  // The leaf is A3, and depths 0 to 2 are its ancestors A0, A1 and A2, so each change is tried on
  // each of them.
  kg::GameObject* leaf = objects[3];
  for (int depth = 0; depth < 3; ++depth)
    for (const Change& change : changes) {
      // Resets positions only. Angles and scales left by earlier changes do no harm, because the
      // expected value is composed afresh each time.
      for (kg::GameObject* o : objects) o->transform().SetLocalPosition({1, 2, 0});
      // The second pass writes the value that is already there, after the leaf has filled its
      // cache again, and the result must still be right.
      for (int twice = 0; twice < 2; ++twice) {
        (void)leaf->transform().position();
        change.apply(objects[static_cast<size_t>(depth)]->transform());
        EXPECT_EQ(leaf->transform().position(), Composed(leaf->transform()))
            << change.what << " on " << objects[static_cast<size_t>(depth)]->Path() << ", pass "
            << twice;
      }
    }
}

TEST_F(TransformTest, RotationComposesAndSetPositionLandsWhereAsked) {
  kg::GameObject* root = objects[0];
  kg::GameObject* child = objects[1];
  // A quarter turn of the root carries the child's offset (10, 0) to (0, 10). The sine and cosine
  // are not exact in floats, hence the tolerances.
  root->transform().SetLocalEulerAngles({0, 0, 90});
  child->transform().SetLocalPosition({10, 0, 0});
  const kg::Vector3 p = child->transform().position();
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 10, 1e-4);
  EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-3);
  root->transform().SetLocalEulerAngles({0, 0, 0});
  EXPECT_EQ(child->transform().position(), (kg::Vector3{10, 0, 0}));
  // The root is back at no rotation and sits at the origin, so the position asked for can be
  // expected exactly.
  child->transform().SetPosition({3, 4, 0});
  EXPECT_EQ(child->transform().position(), (kg::Vector3{3, 4, 0}));
  // 270 stays 270 as written, and turns a point as -90 would.
  child->transform().SetLocalEulerAngles({0, 0, 270});
  EXPECT_EQ(child->transform().localEulerAngles().z, 270);
  // The child stands at (3, 4), and 270 degrees turns (1, 0) into (0, -1), so the point lands at
  // (3, 3).
  const kg::Vector3 turned = child->transform().TransformPoint({1, 0, 0});
  EXPECT_NEAR(turned.x, 3, 1e-4);
  EXPECT_NEAR(turned.y, 3, 1e-4);
}

}  // namespace
