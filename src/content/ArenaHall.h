#pragma once
// The hall round the ring: a dark floor and walls behind both camera poses the fight uses, the
// crowd in tiers in the dark (its CrowdReaction answers the fight), and the ring under two
// spotlights: apron, canvas and logo, corner posts and ropes.
//
// Draw orders, back to front: the walls and floor, the ring's canvas (both opaque fills of most
// of the picture), the crowd at rest, the crowd in motion, the posts, ropes and light shafts,
// then the fighters (0). Everything but the moving crowd and the fighters stays still, so the
// window keeps it as one layer (WorldPainter).
namespace kg {
class GameObject;
class Scene;
}  // namespace kg

namespace content {

class CrowdReaction;

struct Hall {
  kg::GameObject* map = nullptr;  // the ring's map ("FightSceneMap")
  CrowdReaction* crowd = nullptr;
};
Hall BuildHall(kg::Scene& s, kg::GameObject* arena);

}  // namespace content
