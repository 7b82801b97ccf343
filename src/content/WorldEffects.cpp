/*
 * Builds the particle effects of the gym and the arena. Each function makes new objects under the
 * given parent, puts one emitter on each, fills in its fields and returns, so the motion itself is
 * left to the emitters. World effects start from Emitter, interface effects from InterfaceEmitter,
 * and Once turns an emitter into a single burst before the caller sets its look. Nothing here
 * looks for an earlier set, so a second call on the same parent asks for a second one.
 */
#include "content/WorldEffects.h"

#include "content/SceneKit.h"
#include "platform/motion/ParticleEmitter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace content {

namespace {

constexpr kg::Color kWhite{1, 1, 1, 1};
// The rage aura and the button flames share these two flame colours and the ember tint, so a
// change here shows in both.
constexpr kg::Color kFlameYellow{1, 0.86f, 0.3f, 0.95f};
constexpr kg::Color kFlameOrange{1, 0.55f, 0.12f, 0.9f};
// Flames cool to a deep red as they fade.
constexpr kg::Color kEmberTint{1, 0.35f, 0.2f, 0};

kg::ParticleEmitter* Emitter(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                             kg::Vector3 at = {}) {
  return MakeObject(s, name, parent, at)->AddComponent<kg::ParticleEmitter>();
}

// On an interface element the emitter needs a rect to be drawn with it.
kg::ParticleEmitter* InterfaceEmitter(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                                      kg::Vector2 at, kg::Vector2 size) {
  return MakeRect(s, name, parent, at, size)->AddComponent<kg::ParticleEmitter>();
}

// One flash of `count` particles when the object is shown.
void Once(kg::ParticleEmitter* e, int count, float duration = 0.5f) {
  // Capacity is set to exactly `count`. A caller that splits the burst afterwards must keep the
  // parts adding up to the same number.
  e->loop = false;
  e->duration = duration;
  e->bursts = {{0, count}};
  e->capacity = count;
}

}  // namespace

// The ring and the stars are single bursts, while the boost twinkles loop for as long as they are
// shown. All three sit at the parent's origin.
void AddTapBurst(kg::Scene& s, kg::GameObject* parent) {
  kg::ParticleEmitter* ring = Emitter(s, "TapRing", parent);
  Once(ring, 1);
  ring->shape = kg::ParticleShape::Ring;
  ring->speed = {0, 0};
  ring->lifetime = {0.35f, 0.35f};
  ring->size = {0.4f, 0.4f};
  ring->endSize = 4.5f;
  ring->colors = {palette::kGold};
  ring->order = 3;

  kg::ParticleEmitter* stars = Emitter(s, "TapStars", parent);
  Once(stars, 12);
  stars->shape = kg::ParticleShape::Star;
  stars->speed = {2.4f, 3.8f};
  stars->drag = 1.2f;
  stars->gravity = 2.5f;
  stars->lifetime = {0.3f, 0.45f};
  stars->size = {0.24f, 0.36f};
  stars->endSize = 0.4f;
  stars->spinSpeed = {-400, 400};
  stars->colors = {palette::kGold, palette::kCream, kWhite};
  stars->order = 3;

  // While the boost lasts: twinkles rising round the body, so the speed-up shows.
  kg::ParticleEmitter* boost = Emitter(s, "TapBoost", parent);
  boost->loop = true;
  // At 14 a second, living at most 0.6 s, about 8 twinkles are alive at once, well under the
  // capacity of 24.
  boost->rate = 14;
  boost->capacity = 24;
  boost->shape = kg::ParticleShape::Twinkle;
  boost->spawnArea = {0.5f, 0.75f};
  boost->direction = 90;
  boost->spread = 20;
  boost->speed = {0.6f, 1.2f};
  boost->lifetime = {0.35f, 0.6f};
  boost->size = {0.12f, 0.2f};
  boost->endSize = 0.2f;
  boost->fadeIn = 0.2f;
  boost->colors = {palette::kGold, kWhite};
  boost->order = 3;
}

void AddUpgradeSparkle(kg::Scene& s, kg::GameObject* parent) {
  kg::ParticleEmitter* pulse = Emitter(s, "UpgradePulse", parent, {0, 1, 0});
  pulse->loop = false;
  pulse->duration = 0.5f;
  // Two rings 0.15 s apart, each living 0.45 s, so both are visible together for 0.3 s. Capacity 2
  // holds exactly these two.
  pulse->bursts = {{0, 1}, {0.15f, 1}};
  pulse->capacity = 2;
  pulse->shape = kg::ParticleShape::Ring;
  pulse->speed = {0, 0};
  pulse->lifetime = {0.45f, 0.45f};
  pulse->size = {0.5f, 0.5f};
  pulse->endSize = 5;
  pulse->colors = {palette::kGreen};
  pulse->order = 3;

  kg::ParticleEmitter* rise = Emitter(s, "UpgradeSparkles", parent, {0, 0.9f, 0});
  Once(rise, 20, 0.6f);
  // Replaces the single burst that Once has just set, so it must come after that call. 12 + 8
  // makes the 20 that capacity was sized for, and the second part at 0.2 s falls inside the 0.6 s
  // duration.
  rise->bursts = {{0, 12}, {0.2f, 8}};
  rise->shape = kg::ParticleShape::Twinkle;
  rise->spawnArea = {0.55f, 0.8f};
  rise->direction = 90;
  rise->spread = 30;
  rise->speed = {0.8f, 1.8f};
  rise->lifetime = {0.45f, 0.8f};
  rise->size = {0.14f, 0.26f};
  rise->endSize = 0.2f;
  rise->fadeIn = 0.15f;
  rise->colors = {palette::kGreen, palette::kGold, palette::kCream};
  rise->order = 3;
}

// Four one-shot emitters start together. The flash has order 2 and the rest order 3, which keeps
// the large glow beneath the rings, stars and confetti.
void AddLevelUpCelebration(kg::Scene& s, kg::GameObject* parent) {
  kg::ParticleEmitter* flash = Emitter(s, "LevelUpFlash", parent, {0, 1.1f, 0});
  Once(flash, 1);
  flash->shape = kg::ParticleShape::Glow;
  flash->speed = {0, 0};
  flash->lifetime = {0.7f, 0.7f};
  flash->size = {1.6f, 1.6f};
  flash->endSize = 2.2f;
  flash->colors = {kg::Color{1, 0.85f, 0.3f, 0.6f}};
  flash->order = 2;

  kg::ParticleEmitter* rings = Emitter(s, "LevelUpRings", parent, {0, 1.1f, 0});
  rings->loop = false;
  rings->duration = 0.6f;
  // The rings start at 0, 0.2 and 0.4 s and live 0.5 s each, so the last is gone at 0.9 s. A
  // further ring needs more capacity, and a later one a longer duration.
  rings->bursts = {{0, 1}, {0.2f, 1}, {0.4f, 1}};
  rings->capacity = 3;
  rings->shape = kg::ParticleShape::Ring;
  rings->speed = {0, 0};
  rings->lifetime = {0.5f, 0.5f};
  rings->size = {0.6f, 0.6f};
  rings->endSize = 6;
  rings->colors = {palette::kGold};
  rings->order = 3;

  kg::ParticleEmitter* stars = Emitter(s, "LevelUpStars", parent, {0, 1.1f, 0});
  Once(stars, 18);
  stars->shape = kg::ParticleShape::Star;
  stars->speed = {2.5f, 4};
  stars->drag = 1.2f;
  stars->gravity = 1.5f;
  stars->lifetime = {0.7f, 1.1f};
  stars->size = {0.22f, 0.34f};
  stars->endSize = 0.3f;
  stars->spinSpeed = {-300, 300};
  stars->colors = {palette::kGold, palette::kCream};
  stars->order = 3;

  kg::ParticleEmitter* confetti = Emitter(s, "LevelUpConfetti", parent, {0, 1.4f, 0});
  Once(confetti, 60, 0.4f);
  // Splits the 60 pieces into 36 and 24. As with the upgrade sparkles, this overrides the burst
  // from Once and must keep its total.
  confetti->bursts = {{0, 36}, {0.25f, 24}};
  confetti->shape = kg::ParticleShape::Confetti;
  confetti->spawnArea = {0.3f, 0.1f};
  confetti->direction = 90;
  confetti->spread = 80;
  confetti->speed = {3, 5.5f};
  confetti->gravity = 5;
  confetti->drag = 1.1f;
  confetti->lifetime = {1.1f, 1.7f};
  confetti->size = {0.1f, 0.15f};
  confetti->endSize = 0.8f;
  // A white tint leaves the paper colours as they are, and only the zero alpha fades the pieces
  // out.
  confetti->endTint = {1, 1, 1, 0};
  confetti->spinSpeed = {-500, 500};
  confetti->colors = {palette::kGold, palette::kRed, palette::kGreen, palette::kSky,
                      palette::kCream};
  confetti->order = 3;
}

void AddBonusTrail(kg::Scene& s, kg::GameObject* parent) {
  kg::ParticleEmitter* trail = Emitter(s, "Trail", parent);
  trail->loop = true;
  // Up to 45 * 1.3 = 58.5 particles can be alive, just under the capacity of 64. Raise capacity
  // along with the rate or the lifetime.
  trail->rate = 45;
  trail->capacity = 64;
  // Particles stay where they were born while the bonus flies on. In the parent's space they would
  // travel with it and leave no trail.
  trail->worldSpace = true;
  trail->shape = kg::ParticleShape::Glow;
  trail->spawnArea = {0.05f, 0.05f};
  trail->speed = {0, 0.15f};
  trail->gravity = 0.4f;
  trail->lifetime = {0.9f, 1.3f};
  trail->size = {0.34f, 0.48f};
  trail->endSize = 0.15f;
  trail->colors = {kg::Color{1, 0.8f, 0.2f, 0.95f}, kg::Color{1, 0.95f, 0.6f, 0.95f}};
  trail->order = 1;

  kg::ParticleEmitter* twinkles = Emitter(s, "Twinkles", parent);
  twinkles->loop = true;
  twinkles->rate = 8;
  twinkles->capacity = 12;
  twinkles->worldSpace = true;
  twinkles->shape = kg::ParticleShape::Twinkle;
  twinkles->spawnArea = {0.35f, 0.35f};
  twinkles->speed = {0, 0.3f};
  twinkles->lifetime = {0.4f, 0.7f};
  twinkles->size = {0.16f, 0.26f};
  twinkles->endSize = 0.2f;
  twinkles->fadeIn = 0.3f;
  twinkles->colors = {kWhite, palette::kGold};
  twinkles->order = 3;
}

void AddHitSparks(kg::Scene& s, kg::GameObject* parent, HitKind kind) {
  // A hard blow scales the flash size and the spark speed by 1.5: the flash grows from 0.42 to
  // 0.63 and the fastest sparks from 6.5 to 9.75. Normal and Stomach share all the numbers and
  // differ only in the flash colour.
  const float big = kind == HitKind::Hard ? 1.5f : 1;
  // The flash is short and small: the faces must still show an instant later.
  kg::ParticleEmitter* flash = Emitter(s, "Flash", parent);
  Once(flash, 1, 0.2f);
  flash->shape = kg::ParticleShape::Star;
  flash->speed = {0, 0};
  flash->lifetime = {0.12f, 0.12f};
  flash->size = {0.42f * big, 0.42f * big};
  flash->endSize = 1.3f;
  flash->colors = {kind == HitKind::Stomach ? kWhite : palette::kCream};
  flash->endTint = {1, 0.8f, 0.3f, 0.7f};
  flash->order = 5;

  kg::ParticleEmitter* sparks = Emitter(s, "Sparks", parent);
  Once(sparks, kind == HitKind::Hard ? 18 : 11, 0.2f);
  sparks->shape = kg::ParticleShape::Spark;
  sparks->speed = {3.5f * big, 6.5f * big};
  sparks->drag = 2.5f;
  sparks->gravity = 5;
  sparks->lifetime = {0.14f, 0.28f};
  sparks->size = {0.12f, 0.17f};
  sparks->endSize = 0.5f;
  sparks->colors = {kWhite, palette::kGold, kg::Color{1, 0.6f, 0.2f}};
  sparks->order = 5;

  // Only a hard blow gets this third emitter, so code that looks for "Ring" under the parent must
  // expect it to be absent for the other kinds.
  if (kind == HitKind::Hard) {
    kg::ParticleEmitter* ring = Emitter(s, "Ring", parent);
    Once(ring, 1, 0.2f);
    ring->shape = kg::ParticleShape::Ring;
    ring->speed = {0, 0};
    ring->lifetime = {0.2f, 0.2f};
    ring->size = {0.3f, 0.3f};
    ring->endSize = 4.5f;
    ring->colors = {kg::Color{1, 0.7f, 0.25f, 0.9f}};
    ring->order = 5;
  }
}

void AddRageFlames(kg::Scene& s, kg::GameObject* parent, float height) {
  // The lengths and speeds below are written for a fighter 1.9 tall and scaled from there: a
  // height of 0.95 gives k = 0.5 and halves them. Lifetimes, rates and the size of the embers stay
  // fixed.
  const float k = height / 1.9f;
  kg::ParticleEmitter* flames = Emitter(s, "Flames", parent);
  // Many small tongues, solid rather than haloed: a halo fading over the dark hall looks grey.
  flames->loop = true;
  // At most 90 * 0.45 = 40.5 flames are alive at once, within the capacity of 48.
  flames->rate = 90;
  flames->capacity = 48;
  flames->shape = kg::ParticleShape::Dot;
  flames->offset = {0, -0.15f * k};
  flames->spawnArea = {0.36f * k, 0.75f * k};
  flames->direction = 90;
  flames->spread = 20;
  flames->speed = {1.4f * k, 2.4f * k};
  flames->lifetime = {0.25f, 0.45f};
  flames->size = {0.2f * k, 0.34f * k};
  flames->endSize = 0.2f;
  flames->fadeIn = 0.15f;
  flames->colors = {kFlameYellow, kFlameOrange};
  flames->endTint = kEmberTint;
  flames->order = -1;  // behind the fighters

  kg::ParticleEmitter* embers = Emitter(s, "Embers", parent);
  embers->loop = true;
  embers->rate = 14;
  embers->capacity = 16;
  embers->shape = kg::ParticleShape::Spark;
  embers->spawnArea = {0.5f * k, 0.9f * k};
  embers->direction = 90;
  embers->spread = 40;
  embers->speed = {1.5f * k, 2.6f * k};
  embers->lifetime = {0.35f, 0.6f};
  embers->size = {0.08f, 0.12f};
  embers->endSize = 0.5f;
  embers->colors = {kFlameYellow};
  embers->endTint = kEmberTint;
  // Above the flames, which use -1, so the embers are not hidden behind them.
  embers->order = 1;
}

void AddCyclone(kg::Scene& s, kg::GameObject* parent, float height) {
  kg::ParticleEmitter* wind = Emitter(s, "Wind", parent);
  wind->loop = true;
  wind->rate = 60;
  wind->capacity = 48;
  wind->shape = kg::ParticleShape::Spark;
  // Only the vertical placement and extent follow `height`: a fighter 2 tall gets an offset of 1.
  // The radius, speed and size of the streaks are the same for everyone.
  wind->offset = {0, height * 0.5f};
  wind->spawnArea = {0.15f, height * 0.5f};
  wind->spawnRadius = 0.55f;
  wind->direction = 0;
  // A full circle of spread lets the streaks fly off every way, so the direction of 0 has no
  // effect of its own.
  wind->spread = 360;
  wind->speed = {3, 5};
  wind->drag = 1.5f;
  wind->lifetime = {0.2f, 0.4f};
  wind->size = {0.1f, 0.14f};
  wind->endSize = 0.5f;
  wind->colors = {kg::Color{0.85f, 0.95f, 1, 0.8f}, kWhite};
  wind->order = 3;
}

void AddStunStars(kg::Scene& s, kg::GameObject* parent, kg::Vector2 head) {
  kg::ParticleEmitter* stars = Emitter(s, "Stars", parent);
  stars->loop = true;
  stars->rate = 7;
  stars->capacity = 10;
  // Four stars appear at once. With the rate alone the head would start bare and gain one star
  // about every seventh of a second.
  stars->bursts = {{0, 4}};
  stars->shape = kg::ParticleShape::Star;
  stars->offset = head;
  stars->spawnRadius = 0.3f;
  stars->spawnArea = {0.05f, 0.02f};
  stars->direction = 90;
  stars->spread = 60;
  stars->speed = {0.1f, 0.3f};
  stars->lifetime = {0.8f, 1.2f};
  stars->size = {0.18f, 0.26f};
  stars->endSize = 0.5f;
  stars->fadeIn = 0.2f;
  stars->spinSpeed = {90, 200};
  stars->colors = {palette::kGold, palette::kCream};
  stars->order = 4;
}

// `radius` is half the side of the rect: 100 gives a 200 by 200 rect and a spawn radius of 85.
// Flame size and speed are fixed canvas units, so a much larger button needs them retuned.
void AddButtonFlames(kg::Scene& s, kg::GameObject* parent, float radius) {
  kg::ParticleEmitter* flames =
      InterfaceEmitter(s, "Flames", parent, {0, 0}, {radius * 2, radius * 2});
  flames->loop = true;
  flames->rate = 50;
  flames->capacity = 40;
  flames->shape = kg::ParticleShape::Glow;
  flames->spawnRadius = radius * 0.85f;
  flames->direction = 90;
  flames->spread = 50;
  flames->speed = {140, 280};
  flames->lifetime = {0.3f, 0.55f};
  flames->size = {70, 110};
  flames->endSize = 0.25f;
  flames->fadeIn = 0.1f;
  flames->colors = {kFlameYellow, kFlameOrange};
  flames->endTint = kEmberTint;
}

void AddFireworks(kg::Scene& s, kg::GameObject* parent, float width, float height, float perSecond,
                  int sparks) {
  // Two launch sites, left and right, so no burst opens over the winner in the middle.
  for (int side = 0; side < 2; ++side) {
    // A third of the width to either side of the centre: a width of 1000 puts the sites at -330
    // and 330.
    const float x = (side == 0 ? -1.0f : 1.0f) * width * 0.33f;
    kg::ParticleEmitter* rockets = InterfaceEmitter(s, side == 0 ? "RocketsLeft" : "RocketsRight",
                                                    parent, {0, 0}, {width, height});
    rockets->loop = true;
    rockets->duration = 2;
    // Each side launches half, so a perSecond of 3 means 1.5 rockets a second from each. The burst
    // at time 0 adds one straight away.
    rockets->rate = perSecond * 0.5f;
    rockets->bursts = {{0, 1}};
    rockets->capacity = 8;
    rockets->shape = kg::ParticleShape::Spark;
    // Offsets count from the centre of the rect, so minus half the height is its bottom edge.
    rockets->offset = {x, -height * 0.5f};
    rockets->spawnArea = {width * 0.05f, 0};
    rockets->direction = 90;
    rockets->spread = 14;
    rockets->speed = {1250, 1450};
    // Gravity would stop a rocket going straight up only after 1.25 to 1.45 s, but it lives 1.05 s
    // at most and so bursts while still climbing. These numbers do not follow `height`.
    rockets->gravity = 1000;
    rockets->lifetime = {0.8f, 1.05f};
    rockets->size = {16, 20};
    rockets->endSize = 0.8f;
    rockets->endTint = {1, 1, 1, 0.8f};
    rockets->colors = {palette::kGold, palette::kRed, palette::kGreen, palette::kSky,
                       palette::kCream};

    kg::ParticleEmitter* burst = InterfaceEmitter(s, side == 0 ? "BurstsLeft" : "BurstsRight",
                                                  parent, {0, 0}, {width, height});
    burst->playOnEnable = false;  // born only from rockets
    // Room for five whole bursts at once on this side.
    burst->capacity = sparks * 5;
    burst->shape = kg::ParticleShape::Glow;
    // A spark goes at most speed / drag far: the bursts stay clear of the middle.
    burst->speed = {240, 420};
    // The fastest spark gets no further sideways than 420 / 1.8, about 233 canvas units.
    burst->drag = 1.8f;
    burst->gravity = 300;
    burst->lifetime = {1.0f, 1.5f};
    burst->size = {34, 50};
    burst->endSize = 0.6f;
    // No colours are set on this emitter, because each spark takes the colour of the rocket it
    // came from.
    burst->inheritColor = true;
    // Joins the pair: each rocket that dies sets off `sparks` particles in the burst emitter of
    // its own side. Without this link that emitter would stay empty.
    rockets->onDeath = burst;
    rockets->onDeathCount = sparks;
  }
}

}  // namespace content
