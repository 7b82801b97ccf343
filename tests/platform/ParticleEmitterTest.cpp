// [ParticleEmitter] emission by bursts and rate, lives, motion, the pool, bursts left by dying
// particles, and the emitter's own random sequence.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Random.h"
#include "platform/motion/ParticleEmitter.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct ParticleTest : ::testing::Test {
  kg::Runtime runtime;
  // Must stay declared after runtime, which has to exist before the reference is bound.
  kg::Engine& engine = runtime.engine();
  kg::GameObject* holder = nullptr;
  kg::ParticleEmitter* e = nullptr;

  // The emitter is made inactive and set up by the test; Show() activates it.
  void SetUp() override {
    engine.RegisterScene(0, "Test", [this](kg::Scene& s) {
      holder = s.CreateObject("Holder");
      holder->SetActive(false);
      e = holder->AddComponent<kg::ParticleEmitter>();
      // A fixed seed keeps the random draws the same from run to run.
      e->seed = 11;
    });
    engine.LoadSceneNow(0);
  }
  void Show() { holder->SetActive(true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
  int Alive() const { return static_cast<int>(e->particles().size()); }
};

TEST_F(ParticleTest, BurstsComeAtTheirTimesOncePerCycleAndALoopRepeatsThem) {
  e->duration = 1;
  // Five seconds outlast the longest case of 2.7, so no particle dies and the number alive equals
  // the number emitted.
  e->lifetime = {5, 5};
  e->capacity = 100;
  // Three particles at 0 s and two at 0.5 s. Looping with a duration of 1, by 2.05 s that makes 3
  // + 2 + 3 + 2 + 3 = 13.
  e->bursts = {{0, 3}, {0.5f, 2}};
  const struct {
    bool loop;
    double at;  // seconds after showing
    int alive;
  } cases[] = {
      {false, 0.01, 3}, {false, 0.45, 3}, {false, 0.55, 5}, {false, 1.6, 5},  {false, 2.7, 5},
      {true, 0.01, 3},  {true, 0.55, 5},  {true, 1.05, 8},  {true, 1.55, 10}, {true, 2.05, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.loop ? "loop" : "once") << " at " << c.at);
    // Switching off, clearing and showing again starts each case from time zero with no particles
    // from the one before.
    holder->SetActive(false);
    e->loop = c.loop;
    e->Clear();
    Show();
    // The added half rounds to the nearest frame, so a quotient just under 33 for 0.55 s is not
    // cut to 32.
    Frames(static_cast<int>(c.at / kFrame + 0.5));
    EXPECT_EQ(Alive(), c.alive);
    EXPECT_EQ(e->playing(), c.loop || c.at < 1);
  }
}

TEST_F(ParticleTest, ARateBornsItsShareOfEachFrameAndNoMoreThanThePoolHolds) {
  e->loop = true;
  // Half a particle per frame at 60 frames a second: the fraction has to carry over, or nothing
  // would ever be born.
  e->rate = 30;
  e->lifetime = {10, 10};
  e->capacity = 1000;
  Show();
  Frames(60);  // one second
  EXPECT_NEAR(Alive(), 30, 1);

  e->capacity = 40;
  // Two more seconds would bring the total to about 90 and no particle dies before 10 s, so the
  // capacity is what stops it at 40.
  Frames(120);
  EXPECT_EQ(Alive(), 40) << "a full pool drops new particles instead of growing";
}

TEST_F(ParticleTest, ParticlesFallUnderGravityShrinkFadeAndDieAtTheEndOfTheirLife) {
  e->bursts = {{0, 1}};
  e->speed = {2, 2};
  e->direction = 0;
  e->spread = 0;
  e->gravity = 10;
  e->lifetime = {0.5f, 0.5f};
  e->size = {1, 1};
  e->endSize = 0.2f;
  e->colors = {kg::Color{1, 0.5f, 0, 1}};
  Show();
  Frames(1);
  ASSERT_EQ(Alive(), 1);
  // A copy, because the particle in the pool goes on changing; p below refers to the live one.
  const kg::Particle first = e->particles()[0];
  Frames(14);  // 0.25 s
  ASSERT_EQ(Alive(), 1);
  const kg::Particle& p = e->particles()[0];
  // 14 frames at speed 2 cover about 0.47 units.
  EXPECT_GT(p.position.x, first.position.x + 0.4f);  // flies right ...
  EXPECT_LT(p.velocity.y, -2);                       // ... and falls faster and faster
  EXPECT_LT(p.position.y, first.position.y);
  EXPECT_LT(e->SizeOf(p), 1.0f);
  EXPECT_GT(e->SizeOf(p), 0.2f);
  EXPECT_LT(e->ColorOf(p).a, 1.0f);
  EXPECT_FLOAT_EQ(e->ColorOf(p).r, 1.0f);  // the default end tint only fades
  // 31 frames in all are 0.517 s, just past the life of 0.5 s.
  Frames(16);
  EXPECT_EQ(Alive(), 0);
}

TEST_F(ParticleTest, ADyingRocketLeavesItsBurstWhereItEndedInItsColour) {
  kg::GameObject* other = nullptr;
  holder->SetActive(false);
  other = engine.Instantiate(*holder);  // a second emitter for the sparks
  kg::ParticleEmitter* sparks = other->GetComponent<kg::ParticleEmitter>();
  // Keeps the sparks emitter from starting by itself, so the particles counted in it come from the
  // rocket's death.
  sparks->playOnEnable = false;
  sparks->lifetime = {5, 5};
  // Without speed the sparks stay where they were born, so their position tells where the rocket
  // ended.
  sparks->speed = {0, 0};
  sparks->inheritColor = true;
  sparks->capacity = 50;
  other->SetActive(true);

  e->bursts = {{0, 1}};
  e->direction = 90;
  e->spread = 0;
  e->speed = {3, 3};
  e->lifetime = {0.5f, 0.5f};
  e->colors = {kg::Color{0, 1, 0, 1}};
  e->onDeath = sparks;
  e->onDeathCount = 12;
  Show();
  // 40 frames are 0.67 s: the rocket is gone after 0.5 s while its sparks, which live 5 s, are all
  // still there.
  Frames(40);
  EXPECT_EQ(Alive(), 0);
  ASSERT_EQ(static_cast<int>(sparks->particles().size()), 12);
  for (const kg::Particle& p : sparks->particles()) {
    EXPECT_NEAR(p.position.y, 1.5f, 0.1f);  // 3 units a second for half a second
    EXPECT_EQ(p.color.g, 1.0f);
    EXPECT_EQ(p.color.r, 0.0f);
  }
}

TEST_F(ParticleTest, TheSameSeedDrawsTheSameParticlesAndTheGamesRandomSequenceIsUntouched) {
  auto run = [this](int seed) {
    holder->SetActive(false);
    e->Clear();
    e->seed = seed;
    e->bursts = {{0, 20}};
    e->capacity = 20;
    e->Awake();  // reseeds, as a fresh copy would
    kg::Random::Seed(5);
    Show();
    Frames(3);
    std::vector<float> xs;
    // Folds position and velocity into one number per particle, so a difference in either would
    // normally show.
    for (const kg::Particle& p : e->particles()) xs.push_back(p.position.x + p.velocity.x);
    return xs;
  };
  const std::vector<float> a = run(3), b = run(3), c = run(4);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Particles drew nothing from the shared source: it still gives its first value for seed 5.
  const float next = kg::Random::Value();
  // Seeding again gives the first value to compare with; a single draw by the emitter would have
  // moved next further along the sequence.
  kg::Random::Seed(5);
  EXPECT_EQ(next, kg::Random::Value());
}

TEST_F(ParticleTest, ASteadyStreamKeepsItsPoolAndACopyStartsWithoutTheTemplatesParticles) {
  e->loop = true;
  e->rate = 120;
  e->lifetime = {0.2f, 0.3f};
  // At 120 a second and at most 0.3 s of life, about 36 are alive at once, so the stream stays
  // well below the capacity.
  e->capacity = 64;
  Show();
  Frames(30);
  ASSERT_GT(Alive(), 0);
  const kg::Particle* pool = e->particles().data();
  // Two seconds replace the particles several times over, and the same data address afterwards
  // means that the storage was reused.
  Frames(120);
  EXPECT_EQ(e->particles().data(), pool) << "the pool was reallocated in a steady stream";

  kg::GameObject* copy = engine.Instantiate(*holder);
  // Checked before any frame runs, while the template it was copied from is active and holds
  // particles.
  EXPECT_TRUE(copy->GetComponent<kg::ParticleEmitter>()->particles().empty());
}

}  // namespace
