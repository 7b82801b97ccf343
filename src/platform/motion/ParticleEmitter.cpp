#include "platform/motion/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace kg {

namespace {

constexpr std::string_view kShapes[] = {"Dot",     "Glow", "Spark",   "Star",
                                        "Twinkle", "Ring", "Confetti"};

// Emitters that seed from their path also count how many did before them, so two copies of
// one template at the same place do not draw the same particles.
uint32_t gSeedsDrawn = 0;

uint32_t Mix(uint32_t h, uint32_t v) {
  h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

// A copy of a template arrives with the template's particles and cycle; it starts afresh.
void ParticleEmitter::Awake() {
  particles_.clear();
  playing_ = false;
  state_ = 0;
  particles_.reserve(static_cast<size_t>(std::max(capacity, 1)));
}

void ParticleEmitter::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEmitter::Update() {
  Simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleEmitter::Seed() {
  uint32_t h = static_cast<uint32_t>(seed);
  if (seed == 0) {
    h = 2166136261u;
    if (gameObject())
      for (char c : gameObject()->Path()) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    h = Mix(h, ++gSeedsDrawn);
  }
  state_ = h ? h : 0x6d2b79f5u;
}

float ParticleEmitter::Draw01() {
  if (state_ == 0) Seed();
  // xorshift32: small, fast, and the same on every library.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

float ParticleEmitter::Between(Vector2 range) {
  return range.x + (range.y - range.x) * Draw01();
}

void ParticleEmitter::Play() {
  playing_ = true;
  cycleTime_ = 0;
  lastTime_ = -1;
  owed_ = 0;
}

void ParticleEmitter::Stop() {
  playing_ = false;
}

void ParticleEmitter::Clear() {
  particles_.clear();
}

void ParticleEmitter::Spawn(Vector3 origin, Vector2 at, const Color* color) {
  if (particles_.size() >= static_cast<size_t>(std::max(capacity, 1))) return;
  const float pi = std::numbers::pi_v<float>;
  Particle p;
  p.origin = origin;
  Vector2 from{Between({-spawnArea.x, spawnArea.x}), Between({-spawnArea.y, spawnArea.y})};
  if (spawnRadius > 0) {
    const float a = Draw01() * 2 * pi;
    from = from + Vector2{std::cos(a), std::sin(a)} * spawnRadius;
  }
  p.position = at + from;
  float heading = (direction + (Draw01() - 0.5f) * spread) * pi / 180;
  if (outward && std::hypot(from.x, from.y) > 1e-6f) heading = std::atan2(from.y, from.x);
  const float v = Between(speed);
  p.velocity = {std::cos(heading) * v, std::sin(heading) * v};
  p.lifetime = std::max(Between(lifetime), 0.01f);
  p.size = std::max(Between(size), 0.0f);
  p.angle = Draw01() * 360;
  p.spin = Between(spinSpeed);
  if (color) {
    p.color = *color;
  } else if (colors.empty()) {
    p.color = Color::white();
  } else {
    const auto i = std::min(static_cast<size_t>(Draw01() * static_cast<float>(colors.size())),
                            colors.size() - 1);
    p.color = colors[i];
  }
  particles_.push_back(p);
}

void ParticleEmitter::Emit(int count) {
  const Vector3 origin =
      worldSpace && gameObject() ? gameObject()->transform().position() : Vector3{};
  for (int i = 0; i < count; ++i) Spawn(origin, offset, nullptr);
}

void ParticleEmitter::EmitFrom(const Particle& at, int count) {
  for (int i = 0; i < count; ++i) Spawn(at.origin, at.position, inheritColor ? &at.color : nullptr);
}

void ParticleEmitter::Simulate(float seconds) {
  // A frame longer than any effect (a stall, a resumed pause) is cut short: the passes below
  // stay few, and nothing of a 10-s-old effect would still show.
  const float dt = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 10.0f) : 0.0f;
  if (playing_) {
    const float length = std::max(duration, 0.01f);
    float now = cycleTime_ + dt;
    // A long frame may cross the end of the cycle more than once; each pass fires its bursts.
    while (playing_) {
      const float upTo = std::min(now, length);
      for (const ParticleBurst& b : bursts)
        if (b.time > lastTime_ && b.time <= upTo) Emit(b.count);
      owed_ += rate * (upTo - std::max(lastTime_, 0.0f));
      const int born = static_cast<int>(owed_);
      owed_ -= static_cast<float>(born);
      Emit(born);
      lastTime_ = upTo;
      if (now < length) break;
      if (!loop) {
        playing_ = false;
        break;
      }
      now -= length;
      lastTime_ = -1;
      // A burst at the very start of the next pass waits for time to move past it.
      if (now <= 0) break;
    }
    cycleTime_ = std::max(now, 0.0f);
  }

  const float keep = std::clamp(1 - drag * dt, 0.0f, 1.0f);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      const Particle dead = p;
      // Swap-remove: the order of particles carries no meaning, and the pool stays packed.
      particles_[i] = particles_.back();
      particles_.pop_back();
      if (onDeath && onDeathCount > 0) onDeath->EmitFrom(dead, onDeathCount);
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.velocity = p.velocity * keep;
    p.position = p.position + p.velocity * dt;
    p.angle += p.spin * dt;
    ++i;
  }
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  const Color end{p.color.r * endTint.r, p.color.g * endTint.g, p.color.b * endTint.b,
                  p.color.a * endTint.a};
  // Eased in: a particle keeps its colour through most of its life and fades at the end.
  Color c = Color::Lerp(p.color, end, t * t);
  if (fadeIn > 0 && t < fadeIn) c.a *= t / fadeIn;
  return c;
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * (1 + (endSize - 1) * t);
}

void ParticleEmitter::Inspect(FieldVisitor& v) {
  v.Field("playOnEnable", playOnEnable);
  v.Field("loop", loop);
  v.Field("duration", duration);
  v.Field("rate", rate);
  v.Field("capacity", capacity);
  v.Field("unscaledTime", unscaledTime);
  v.Field("worldSpace", worldSpace);
  v.Field("seed", seed);
  v.Field("lifetime", lifetime);
  v.Field("speed", speed);
  v.Field("direction", direction);
  v.Field("spread", spread);
  v.Field("size", size);
  v.Field("gravity", gravity);
  int kind = static_cast<int>(shape);
  v.Enum("shape", kind, kShapes[std::clamp(kind, 0, 6)]);
  shape = static_cast<ParticleShape>(kind);
  v.Field("order", order);
  v.Field("onDeath", onDeath);
  v.Field("onDeathCount", onDeathCount);
}

}  // namespace kg
