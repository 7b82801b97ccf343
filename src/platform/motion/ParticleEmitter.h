#pragma once
// Many small, short-lived particles: sparks, stars, confetti, flames, a glow, a trail.
//
// The emitter simulates its particles itself, in Update, on the frame's scaled time (or on real
// time with `unscaledTime`, for an effect that must keep moving through a slow motion). Its
// random draws come from a sequence of its own, seeded from `seed` (or, when 0, from the
// object's path and the order in which emitters first played), never from kg::Random: the
// game's shared sequence decides blows and damage, and an effect must not change them. So a
// headless run with the same script draws the same particles.
//
// Particles live in a pool of `capacity` reserved on Awake, so a steady frame allocates
// nothing; a particle born while the pool is full is dropped.
//
// Space: positions are in the emitter's plane, x right and y up, in the units of the object it
// sits on: world units on a world object (drawn as flat marks facing the camera, around the
// object's position), canvas units on an interface element (around its rect's centre). On a
// world object, `worldSpace` particles keep the point where they were born, so a moving emitter
// leaves a trail; otherwise they move with the emitter.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/FieldVisitor.h"
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace kg {

enum class ParticleShape {
  Dot,       // a filled disc
  Glow,      // a disc with a soft halo
  Spark,     // a streak along its velocity
  Star,      // five points
  Twinkle,   // four thin points
  Ring,      // an outline circle that grows with its size
  Confetti,  // a small card that flips as it turns
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle, 0 ... duration
  int count = 0;
};

struct Particle {
  Vector3 origin;    // where a world-space particle was born; unused otherwise
  Vector2 position;  // from the origin (world space) or the emitter, in the emitter's plane
  Vector2 velocity;
  float age = 0;
  float lifetime = 1;  // > 0
  float size = 0;      // diameter at birth
  float angle = 0;     // degrees
  float spin = 0;      // degrees per second
  Color color;         // at birth
};

class ParticleEmitter : public Component {
  KG_COMPONENT(ParticleEmitter)
 public:
  // --- Emission ---
  bool playOnEnable = true;  // starts a new cycle on every activation
  bool loop = false;         // repeats the cycle; otherwise emission stops after one
  float duration = 1;        // seconds of one cycle; at least 0.01
  float rate = 0;            // particles per second through the cycle
  std::vector<ParticleBurst> bursts;
  int capacity = 64;  // pool size; at least 1
  bool unscaledTime = false;
  bool worldSpace = false;  // world objects only, see above
  int seed = 0;             // 0: from the path, see above

  // --- Each particle at birth (ranges are min, max; either order) ---
  Vector2 offset{0, 0};     // centre of the spawn area from the emitter, in its plane
  Vector2 spawnArea{0, 0};  // half width and half height of the box it is born in
  float spawnRadius = 0;    // or on a circle of this radius around the emitter (added)
  Vector2 lifetime{0.5f, 1};
  Vector2 speed{1, 2};
  float direction = 90;  // degrees, 0 right, 90 up
  float spread = 360;    // full width of the cone around `direction`, degrees
  bool outward = false;  // velocity points away from the emitter instead (rings, bursts)
  Vector2 size{0.1f, 0.2f};
  Vector2 spinSpeed{0, 0};
  std::vector<Color> colors{Color::white()};  // one is picked at birth; empty counts as white

  // --- Over life ---
  float endSize = 0;          // size at the end of life, times the birth size
  Color endTint{1, 1, 1, 0};  // multiplies the birth colour by the end of life (eased in)
  float fadeIn = 0;           // part of life (0 ... 1) spent fading in
  float gravity = 0;          // downwards, units per second squared; below 0 rises
  float drag = 0;             // share of the velocity lost per second, 0 ... 1
  ParticleShape shape = ParticleShape::Dot;
  int order = 0;  // world emitters: as WorldShape::order

  // What a particle leaves when its life ends: `onDeathCount` particles of `onDeath` born where
  // it was (a rocket's burst). May be null; may be this emitter.
  ParticleEmitter* onDeath = nullptr;
  int onDeathCount = 0;
  bool inheritColor = false;  // particles born by EmitFrom take the colour of the one left behind

  // Starts a new cycle (bursts at time 0 come on the next Simulate); living particles stay.
  void Play();
  // Ends emission; living particles finish their lives.
  void Stop();
  void Clear();
  bool playing() const { return playing_; }
  // Particles born now, at the emitter, with this emitter's settings.
  void Emit(int count);
  // Particles born where `at` is (same origin and position), for a burst left by another.
  void EmitFrom(const Particle& at, int count);
  // One step: emission by the cycle, then ageing, motion and deaths. Update calls it with the
  // frame's (scaled or real) time; tests may call it directly.
  void Simulate(float seconds);

  std::span<const Particle> particles() const { return particles_; }
  // A particle's colour and diameter at its age.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Inspect(FieldVisitor& v) override;

 private:
  void Spawn(Vector3 origin, Vector2 at, const Color* color);
  float Draw01();
  float Between(Vector2 range);
  void Seed();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float lastTime_ = -1;  // burst times above this and up to cycleTime_ are due
  float owed_ = 0;       // fractional particles of the rate not yet born
  uint32_t state_ = 0;   // the emitter's own random sequence; 0 until seeded
};

}  // namespace kg
