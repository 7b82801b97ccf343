#pragma once
// The particle effects of the gym and the arena, as scene data: each call adds an object with
// a ParticleEmitter (and sometimes its partners) under `parent` and returns the main emitter.
// Sizes and speeds are in world units on world objects and canvas units on interface elements.
#include <string>

#include "platform/base/Math.h"

namespace kg {
class GameObject;
class ParticleEmitter;
class Scene;
}  // namespace kg

namespace content {

// A tap on the character: a ring and a spray of stars at once, then sparkles while the
// boost lasts (the object is shown for the boost).
void AddTapBurst(kg::Scene& s, kg::GameObject* parent);
// A purchase: a green pulse and sparkles rising round the character.
void AddUpgradeSparkle(kg::Scene& s, kg::GameObject* parent);
// A level-up: a golden flash, rings, stars and confetti that falls.
void AddLevelUpCelebration(kg::Scene& s, kg::GameObject* parent);
// The flying bonus: a glowing trail left in the air and twinkles round it.
void AddBonusTrail(kg::Scene& s, kg::GameObject* parent);

enum class HitKind { Normal, Hard, Stomach };
// A blow landing: a brief flash and sparks flying from the point of contact.
void AddHitSparks(kg::Scene& s, kg::GameObject* parent, HitKind kind);
// The rage aura: flames licking up round a fighter `height` tall, embers rising.
void AddRageFlames(kg::Scene& s, kg::GameObject* parent, float height);
// The cyclone a finishing kick throws the opponent up in: streaks whirling round him.
void AddCyclone(kg::Scene& s, kg::GameObject* parent, float height);
// Stars circling the head of a knocked-out fighter, `head` from the emitter in its plane.
void AddStunStars(kg::Scene& s, kg::GameObject* parent, kg::Vector2 head);

// Interface: flames round a round button `radius` wide and rising above it.
void AddButtonFlames(kg::Scene& s, kg::GameObject* parent, float radius);
// Interface: rockets that rise from the bottom of `parent`'s rect, burst into sparks that fall
// and fade, again and again while shown; `perSecond` rockets, `sparks` per burst.
void AddFireworks(kg::Scene& s, kg::GameObject* parent, float width, float height, float perSecond,
                  int sparks);

}  // namespace content
