#include "content/ArenaHall.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/CrowdReaction.h"
#include "content/SceneKit.h"
#include "platform/motion/AnimationClip.h"
#include "platform/motion/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/WorldShape.h"

namespace content {

namespace {

constexpr int kWalls = -5, kCanvas = -4, kCrowdStill = -3, kCrowdMoving = -2, kRopes = -1;

kg::WorldShape* Shape(kg::GameObject* go, kg::ShapeKind kind, kg::Color color, kg::Vector2 size,
                      kg::Vector2 offset = {}, int order = 0,
                      kg::ShapeFacing facing = kg::ShapeFacing::Camera) {
  auto* w = go->AddComponent<kg::WorldShape>();
  w->shape = kind;
  w->facing = facing;
  w->color = color;
  w->size = size;
  w->offset = offset;
  w->order = order;
  return w;
}

// The crowd's clips, shared by every spectator: standing still, a small sway, the jump at a
// landed blow, and the cheering once someone is down.
struct CrowdClips {
  std::shared_ptr<const kg::AnimationClip> rest, sway, cheer, roar;
  CrowdClips() {
    kg::AnimationClip still;
    still.name = CrowdReaction::kRest;
    still.length = 1;
    still.loop = true;
    still.curves.push_back({"shape.y", {{0, 0}, {1, 0}}});
    rest = std::make_shared<const kg::AnimationClip>(std::move(still));
    kg::AnimationClip s;
    s.name = CrowdReaction::kSway;
    s.length = 1.4f;
    s.curves.push_back({"shape.x", {{0, 0}, {0.45f, 0.035f}, {1.0f, -0.025f}, {1.4f, 0}}});
    s.curves.push_back({"shape.y", {{0, 0}, {0.45f, 0.025f}, {1.0f, 0.01f}, {1.4f, 0}}});
    sway = std::make_shared<const kg::AnimationClip>(std::move(s));
    kg::AnimationClip c;
    c.name = CrowdReaction::kCheer;
    c.length = 0.5f;
    c.curves.push_back({"shape.y", {{0, 0}, {0.12f, 0.16f}, {0.22f, 0.2f}, {0.5f, 0}}});
    c.curves.push_back({"shape.scale", {{0, 1}, {0.16f, 1.05f}, {0.5f, 1}}});
    cheer = std::make_shared<const kg::AnimationClip>(std::move(c));
    kg::AnimationClip r;
    r.name = CrowdReaction::kRoar;
    r.length = 0.55f;
    r.loop = true;
    r.curves.push_back({"shape.y", {{0, 0}, {0.2f, 0.26f}, {0.55f, 0}}});
    r.curves.push_back({"shape.scale", {{0, 1}, {0.2f, 1.06f}, {0.55f, 1}}});
    roar = std::make_shared<const kg::AnimationClip>(std::move(r));
  }
};

// A spectator in the dark: head and shoulders with the spotlights' rim on the side towards the
// ring, a build and hair of his own, in his side's colour (the client's fans in blue, the
// rival's in red, everyone else in the rest of the palette). All on one card, so his clips move
// every part of him together.
struct SpectatorLook {
  int seed;  // picks build, hair and colours
  CrowdReaction::Side side;
  int tier;         // 0 the front row; further back is darker
  kg::Vector2 rim;  // where the light comes from, as an offset of the rim (units)
};

// `arms` gets the shapes of his arms, if he raises them: hidden until he cheers.
kg::GameObject* Spectator(kg::Scene& s, kg::GameObject* parent, int i, kg::Vector3 at,
                          const SpectatorLook& look, const CrowdClips& clips,
                          std::vector<kg::WorldShape*>& arms) {
  static constexpr kg::Color kClientShirts[] = {palette::kSky, {0.25f, 0.45f, 0.92f}};
  static constexpr kg::Color kRivalShirts[] = {palette::kRed, {0.72f, 0.16f, 0.22f}};
  static constexpr kg::Color kOtherShirts[] = {
      palette::kGold, palette::kGreen, palette::kCream, {0.7f, 0.4f, 0.9f}, {0.95f, 0.55f, 0.2f}};
  static constexpr kg::Color kSkins[] = {
      {0.96f, 0.77f, 0.6f}, {0.79f, 0.54f, 0.37f}, {0.55f, 0.35f, 0.23f}, {0.9f, 0.7f, 0.5f}};
  static constexpr kg::Color kHair[] = {
      {0.12f, 0.08f, 0.06f}, {0.35f, 0.2f, 0.1f}, {0.85f, 0.7f, 0.35f}, {0.06f, 0.06f, 0.08f}};
  // The spotlights' warm light, caught on the edge of each part.
  constexpr kg::Color kLight{1, 0.93f, 0.76f, 1};
  const unsigned k = static_cast<unsigned>(look.seed) * 2654435761u;
  auto pick = [k](unsigned salt, unsigned n) { return ((k >> (salt * 3)) ^ (k >> 17)) % n; };
  kg::Color shirt;
  if (look.side == CrowdReaction::Side::Client && pick(1, 4) != 0)
    shirt = kClientShirts[pick(2, 2)];
  else if (look.side == CrowdReaction::Side::Rival && pick(1, 4) != 0)
    shirt = kRivalShirts[pick(2, 2)];
  else
    shirt = kOtherShirts[pick(3, 5)];
  const float dim = 0.68f + 0.05f * static_cast<float>(look.tier);
  const kg::Color dark = palette::kNight;
  const kg::Color body = kg::Color::Lerp(shirt, dark, dim);
  const kg::Color skin = kg::Color::Lerp(kSkins[pick(4, 4)], dark, dim - 0.04f);
  const kg::Color hair = kg::Color::Lerp(kHair[pick(5, 4)], dark, 0.45f);
  const kg::Color rimBody =
      kg::Color::Lerp(kLight, body, 0.38f + 0.06f * static_cast<float>(look.tier));

  kg::GameObject* o = MakeObject(s, "Spectator" + std::to_string(i), parent, at);
  // Builds: broad, slim, round and tall.
  static constexpr struct {
    kg::ShapeKind kind;
    kg::Vector2 size;
  } kBuilds[] = {{kg::ShapeKind::RoundedBox, {0.52f, 0.46f}},
                 {kg::ShapeKind::RoundedBox, {0.4f, 0.5f}},
                 {kg::ShapeKind::Ellipse, {0.5f, 0.54f}},
                 {kg::ShapeKind::RoundedBox, {0.44f, 0.6f}}};
  const auto& build = kBuilds[pick(6, 4)];
  const kg::Vector2 size = build.size;
  const float headY = size.y + 0.1f, headScale = 0.92f + 0.05f * static_cast<float>(pick(7, 4));
  const kg::Vector2 head{0.26f * headScale, 0.29f * headScale};
  // Every other one throws his fists up when he cheers: arms straight up from the shoulders,
  // behind them, drawn only then.
  // Raised into the spotlights, they catch more of the light than the rest of him.
  const kg::Color raised = kg::Color::Lerp(kLight, skin, 0.55f);
  if (pick(9, 2) == 0)
    for (float side : {-1.0f, 1.0f})
      arms.push_back(Shape(o, kg::ShapeKind::RoundedBox, {raised.r, raised.g, raised.b, 0},
                           {0.1f, 0.44f}, {side * (size.x / 2 - 0.03f), size.y + 0.13f},
                           kCrowdStill));
  Shape(o, build.kind, rimBody, size, {look.rim.x, size.y / 2 + look.rim.y}, kCrowdStill);
  Shape(o, build.kind, body, size, {0, size.y / 2}, kCrowdStill);
  const unsigned style = pick(8, 5);  // 0 bald, 1 short, 2 big hair, 3 a cap, 4 short
  if (style == 2)
    Shape(o, kg::ShapeKind::Ellipse, hair, {head.x * 1.35f, head.y * 1.05f}, {0, headY + 0.03f},
          kCrowdStill);
  Shape(o, kg::ShapeKind::Ellipse, skin, head, {0, headY}, kCrowdStill);
  if (style == 1 || style == 4)
    Shape(o, kg::ShapeKind::Ellipse, hair, {head.x * 1.02f, head.y * 0.5f},
          {0, headY + head.y * 0.3f}, kCrowdStill);
  else if (style == 3)
    Shape(o, kg::ShapeKind::RoundedBox, kg::Color::Lerp(shirt, dark, dim - 0.1f),
          {head.x * 1.15f, head.y * 0.36f}, {0, headY + head.y * 0.36f}, kCrowdStill);

  auto* anim = o->AddComponent<kg::Animator>();
  anim->AddClip(clips.rest);
  anim->AddClip(clips.sway);
  anim->AddClip(clips.cheer, CrowdReaction::kCheer);
  anim->AddClip(clips.roar, CrowdReaction::kRoar);
  anim->SetDefaultClip(CrowdReaction::kRest);
  return o;
}

// Fans stand in blocks of three columns: the client's, a neutral one, the rival's, and again.
CrowdReaction::Side SideOfColumn(int column) {
  switch ((column / 3) % 3) {
    case 0:
      return CrowdReaction::Side::Client;
    case 1:
      return CrowdReaction::Side::Neutral;
    default:
      return CrowdReaction::Side::Rival;
  }
}

}  // namespace

// The back wall also stands between the ring and the gym's match preview, which the game leaves
// shown through the match (CoveredFigures keeps it from being drawn there).
Hall BuildHall(kg::Scene& s, kg::GameObject* arena) {
  kg::GameObject* hall = MakeObject(s, "Hall", arena);
  kg::GameObject* hallFloor = MakeObject(s, "HallFloor", hall, {0.6f, -0.04f, -6});
  hallFloor->transform().SetLocalEulerAngles({90, 0, 0});
  Shape(hallFloor, kg::ShapeKind::Box, kg::Color{0.12f, 0.13f, 0.25f}, {40, 40}, {}, kWalls,
        kg::ShapeFacing::Plane);
  for (auto [name, z] : {std::pair{"BackWall", 0.0f}, std::pair{"FrontWall", -14.0f}}) {
    kg::GameObject* wall = MakeObject(s, name, hall, {0.6f, 5, z});
    Shape(wall, kg::ShapeKind::Box, kg::Color{0.07f, 0.08f, 0.17f}, {40, 12}, {}, kWalls,
          kg::ShapeFacing::Plane);
  }
  // The crowd: three tiers behind the ring and three along its left, where the camera looks.
  // The light comes from the ring: from above and the middle for the rows behind it, from the
  // right for the rows along its side.
  kg::GameObject* crowd = MakeObject(s, "Crowd", hall);
  auto* reaction = crowd->AddComponent<CrowdReaction>();
  reaction->stillOrder = kCrowdStill;
  reaction->movingOrder = kCrowdMoving;
  const CrowdClips clips;
  int n = 0;
  auto add = [&](kg::Vector3 at, int column, int tier, kg::Vector2 rim) {
    const CrowdReaction::Side side = SideOfColumn(column);
    std::vector<kg::WorldShape*> arms;
    reaction->spectators.push_back(Spectator(s, crowd, n, at, {n, side, tier, rim}, clips, arms));
    reaction->arms.push_back(std::move(arms));
    reaction->sides.push_back(side);
    ++n;
  };
  for (int tier = 0; tier < 3; ++tier) {
    const float y = 0.32f * static_cast<float>(tier),
                back = -1.0f + 0.4f * static_cast<float>(tier);
    int column = 0;
    for (float x = -4.0f; x <= 6.5f; x += 0.5f, ++column)
      add({x + 0.12f * static_cast<float>(tier % 2), y, back}, column, tier,
          {x < 0.6f ? 0.018f : -0.018f, 0.024f});
    const float side = -3.4f - 0.45f * static_cast<float>(tier);
    // Only as far towards the camera as the picture shows.
    column = 0;
    for (float z = -8.5f; z <= -1.6f; z += 0.5f, ++column)
      add({side, y, z + 0.12f * static_cast<float>(tier % 2)}, column + 1, tier, {0.026f, 0.016f});
  }

  kg::GameObject* map = MakeObject(s, "FightSceneMap", arena, {0.6f, 0, -6});
  // The mats lie flat: their x-y plane turned down onto the floor. One order for all: their
  // lifts sort them, the apron lowest.
  auto flat = [&](const std::string& name, float lift, kg::ShapeKind kind, kg::Color c,
                  kg::Vector2 size) {
    kg::GameObject* o = MakeObject(s, name, map, {0, lift, 0});
    o->transform().SetLocalEulerAngles({90, 0, 0});
    Shape(o, kind, c, size, {}, kCanvas, kg::ShapeFacing::Plane);
  };
  flat("Apron", -0.02f, kg::ShapeKind::Box, palette::kNight, {6.4f, 6.4f});
  // The canvas darker at its edges, lit in the middle by the spotlights' pools, the logo on it.
  // Every layer here is opaque and as few as the look needs: each is a fill of most of the
  // picture, and the software renderer pays for every pixel of each.
  const kg::Color edge{0.22f, 0.5f, 0.8f}, lit{0.33f, 0.62f, 0.91f}, bright{0.46f, 0.73f, 0.96f};
  flat("Ring", 0, kg::ShapeKind::Box, edge, {4.6f, 4.6f});
  flat("LightPool", 0.003f, kg::ShapeKind::Ellipse, lit, {4.3f, 3.8f});
  flat("LightCore", 0.004f, kg::ShapeKind::Ellipse, bright, {2.6f, 2.1f});
  flat("Logo", 0.005f, kg::ShapeKind::Ellipse, palette::kGold, {1.5f, 1.5f});
  flat("LogoCore", 0.006f, kg::ShapeKind::Ellipse, bright, {1.3f, 1.3f});
  // Posts in the corners' colours (the client's blue, the rival's red), padded at the top.
  kg::GameObject* ropes = MakeObject(s, "Ropes", map);
  for (float x : {-2.3f, 2.3f})
    for (float z : {-2.3f, 2.3f}) {
      kg::GameObject* post =
          MakeObject(s, std::string("Post") + (x < 0 ? "L" : "R") + (z < 0 ? "Front" : "Back"),
                     ropes, {x, 0, z});
      const kg::Color c = x < 0 && z < 0   ? palette::kSky
                          : x > 0 && z > 0 ? palette::kRed
                                           : palette::kCream;
      Shape(post, kg::ShapeKind::Box, palette::kInk, {0.2f, 1.56f}, {0, 0.78f}, kRopes);
      Shape(post, kg::ShapeKind::Box, c, {0.14f, 1.5f}, {0, 0.75f}, kRopes);
      Shape(post, kg::ShapeKind::RoundedBox, c, {0.24f, 0.3f}, {0, 1.4f}, kRopes);
    }
  for (float y : {0.6f, 1.0f, 1.4f}) {
    kg::GameObject* rope =
        MakeObject(s, "RopeBack" + std::to_string(int(y * 10)), ropes, {0, y, 2.3f});
    Shape(rope, kg::ShapeKind::Box, palette::kCream, {4.6f, 0.05f}, {}, kRopes,
          kg::ShapeFacing::Plane);
    kg::GameObject* left =
        MakeObject(s, "RopeLeft" + std::to_string(int(y * 10)), ropes, {-2.3f, y, 0});
    left->transform().SetLocalEulerAngles({0, 90, 0});
    Shape(left, kg::ShapeKind::Box, palette::kCream, {4.6f, 0.05f}, {}, kRopes,
          kg::ShapeFacing::Plane);
  }
  // Spotlights: soft shafts from above, behind the fighters, crossing on the canvas.
  for (auto [x, tilt] : {std::pair{-1.2f, -14.0f}, std::pair{1.8f, 14.0f}}) {
    kg::GameObject* beam =
        MakeObject(s, "Spotlight" + std::to_string(static_cast<int>(tilt)), map, {x, 3.2f, 2.0f});
    beam->transform().SetLocalEulerAngles({0, 0, tilt});
    Shape(beam, kg::ShapeKind::Box, kg::Color{1, 0.96f, 0.8f, 0.07f}, {0.9f, 6.5f}, {}, kRopes,
          kg::ShapeFacing::Plane);
  }
  return {map, reaction};
}

}  // namespace content
