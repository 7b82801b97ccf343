#pragma once
// The crowd round the ring answers the fight. Most of it stands still in the dark; a few
// spectators at a time sway while the fighters trade; when a blow lands, the hitter's fans jump;
// once one fighter is knocked out the whole crowd cheers, until the next match starts with both
// fighters fresh again.
//
// A spectator at rest has his Animator switched off and his shapes at `stillOrder`, so the
// window keeps him in its layer of still things; a moving one is switched on and drawn at
// `movingOrder`, after everything still (see WorldPainter). Fans stand in blocks, every tier of
// a column together, so a jumping fan is seldom drawn across a still neighbour in front of him.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace kg {
class Animator;
class GameObject;
class WorldShape;
}  // namespace kg
class PlayerFightController;

namespace content {

class CrowdReaction : public kg::Component {
  KG_COMPONENT(CrowdReaction)
 public:
  // Clips each spectator's Animator has: the default "Rest" (nothing moves), and these.
  static constexpr const char* kRest = "Rest";
  static constexpr const char* kSway = "Sway";
  static constexpr const char* kCheer = "Cheer";
  static constexpr const char* kRoar = "Roar";
  // Whom a spectator cheers for.
  enum class Side : uint8_t { Client, Rival, Neutral };

  PlayerFightController* client = nullptr;    // may be null
  PlayerFightController* opponent = nullptr;  // may be null
  std::vector<kg::GameObject*> spectators;    // objects with an Animator and WorldShapes each
  std::vector<Side> sides;                    // one per spectator; one missing is Neutral
  // Per spectator, shapes shown only while he cheers or roars (raised arms; may be empty): the
  // reaction sets their alpha to 1 then and to 0 otherwise.
  std::vector<std::vector<kg::WorldShape*>> arms;
  int stillOrder = 0, movingOrder = 1;  // WorldShape orders at rest and in motion
  int swaying = 6;                      // how many sway at a time while nothing happens

  void Start() override;
  void Update() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  void Move(size_t i, const char* clip);
  void Rest(size_t i);
  void RaiseArms(size_t i, bool up);
  Side SideOf(size_t i) const { return i < sides.size() ? sides[i] : Side::Neutral; }

  // Each spectator's shapes and animator (may be null), found at Start.
  std::vector<std::vector<kg::WorldShape*>> shapes_;
  std::vector<kg::Animator*> animators_;
  size_t nextSway_ = 0;
  float lastClient_ = -1, lastOpponent_ = -1;
  bool roaring_ = false;
};

}  // namespace content
