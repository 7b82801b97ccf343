#include "content/GymWorld.h"

#include <string>
#include <vector>

#include "content/FighterDresser.h"
#include "content/FigureClips.h"
#include "content/FigureTapBox.h"
#include "content/GymHud.h"
#include "content/GymServices.h"
#include "content/SceneKit.h"
#include "content/WorkoutChoice.h"
#include "content/WorldEffects.h"
#include "frame/SelfDestroy.h"
#include "gym/ArmManager.h"
#include "gym/AutoFlyEnergy.h"
#include "gym/BodyManager.h"
#include "gym/GymController.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "gym/UpgradeUIEffectController.h"
#include "platform/motion/AnimationClip.h"
#include "platform/motion/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Figure.h"
#include "platform/scene/WorldShape.h"

namespace content {

namespace {

// Draw order of the match preview's fighters: above the gym's floor and wall, below the arena's
// backdrop (ArenaHall.cpp); while the arena shows they are not drawn at all (CoveredFigures).
constexpr int kPreviewOrder = -6;

// The flying bonus sits alone on this layer, so a ray against it can only hit the bonus.
constexpr int kFlyingBonusLayer = 8;

// Where the character stands for the arm exercises; the rig turns around this point.
constexpr kg::Vector3 kTrainingSpot{-0.34f, 0, -6.59f};
// The room's back wall, behind the machines.
constexpr float kWallZ = kTrainingSpot.z + 3.4f;
// Draw orders of the room, back to front; the machines (-1) and the character stand before it.
constexpr int kFloorDetail = -10, kWallOrder = -9, kWallDetail = -8, kProps = -7;

std::vector<kg::GameObject*> MakeMachines(kg::Scene& s, kg::GameObject* parent,
                                          const std::string& prefix, int count, kg::Vector3 at,
                                          float scale) {
  std::vector<kg::GameObject*> out;
  for (int i = 0; i < count; ++i) {
    kg::GameObject* m = MakeHidden(s, prefix + std::to_string(i), parent, at);
    m->transform().SetLocalScale({scale, scale, scale});
    out.push_back(m);
  }
  return out;
}

// The look a window draws for a prop: a sprite card facing the view, feet at the object.
void Look(kg::GameObject* o, const std::string& sprite, kg::Vector2 size, int order = 0) {
  auto* w = o->AddComponent<kg::WorldShape>();
  w->sprite = sprite;
  w->size = size;
  w->offset = {0, size.y * 0.5f};
  w->order = order;
}

// The flying bonus: a bright coin of energy that wobbles and pulses in a halo as it flies,
// leaving a glowing trail; drawn over the whole gym, so it is seen at once.
void DressFlyingBonus(kg::Scene& s, kg::GameObject* bonus) {
  kg::GameObject* halo = MakeObject(s, "Halo", bonus);
  auto* glow = halo->AddComponent<kg::WorldShape>();
  glow->shape = kg::ShapeKind::Ellipse;
  glow->color = {1, 0.93f, 0.55f, 0.45f};
  glow->size = {1.05f, 1.05f};
  glow->order = 2;
  kg::AnimationClip pulse;
  pulse.name = "Pulse";
  pulse.length = 0.8f;
  pulse.loop = true;
  pulse.curves.push_back({"shape.scale", {{0, 0.85f}, {0.4f, 1.15f}, {0.8f, 0.85f}}});
  auto* haloAnim = halo->AddComponent<kg::Animator>();
  haloAnim->AddClip(pulse);
  haloAnim->SetDefaultClip("Pulse");

  kg::GameObject* coin = MakeObject(s, "Coin", bonus);
  auto* look = coin->AddComponent<kg::WorldShape>();
  look->sprite = "energy_fly";
  look->size = {0.8f, 0.8f};
  look->order = 2;
  kg::AnimationClip wobble;
  wobble.name = "Wobble";
  wobble.length = 1.2f;
  wobble.loop = true;
  wobble.curves.push_back({"shape.rotation", {{0, -14}, {0.6f, 14}, {1.2f, -14}}});
  wobble.curves.push_back(
      {"shape.y", {{0, 0}, {0.3f, 0.09f}, {0.6f, 0}, {0.9f, -0.09f}, {1.2f, 0}}});
  auto* coinAnim = coin->AddComponent<kg::Animator>();
  coinAnim->AddClip(wobble);
  coinAnim->SetDefaultClip("Wobble");
  AddBonusTrail(s, bonus);
}

// A flat surface of the room: floor or wall.
void Surface(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector3 at,
             kg::Vector3 euler, kg::Vector2 size, kg::Color color, int order) {
  kg::GameObject* o = s.CreateObject(name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalEulerAngles(euler);
  auto* w = o->AddComponent<kg::WorldShape>();
  w->shape = kg::ShapeKind::Box;
  w->facing = kg::ShapeFacing::Plane;
  w->color = color;
  w->size = size;
  w->order = order;
}

// A flat piece of the back wall (x across, y up, in the wall's plane just in front of it).
void WallPiece(kg::Scene& s, kg::GameObject* room, const std::string& name, kg::Vector2 at,
               kg::Vector2 size, kg::Color color, int order, float inFront = 0.02f) {
  Surface(s, name, room, {kTrainingSpot.x + at.x, at.y, kWallZ - inFront}, {0, 0, 0}, size, color,
          order);
}

// A strip of floor, lying flat (x across, z away from the camera).
void FloorPiece(kg::Scene& s, kg::GameObject* room, const std::string& name, kg::Vector2 at,
                kg::Vector2 size, kg::Color color, int order, float lift = 0.005f) {
  Surface(s, name, room, {kTrainingSpot.x + at.x, lift, at.y}, {90, 0, 0}, size, color, order);
}

// A prop standing on the floor, facing the camera.
kg::WorldShape* Prop(kg::Scene& s, kg::GameObject* room, const std::string& name, kg::Vector3 at,
                     kg::ShapeKind kind, kg::Vector2 size, kg::Color color, int order) {
  kg::GameObject* o = MakeObject(s, name, room, {kTrainingSpot.x + at.x, at.y, at.z});
  auto* w = o->AddComponent<kg::WorldShape>();
  w->shape = kind;
  w->size = size;
  w->color = color;
  w->order = order;
  return w;
}

// The gym as a room: a cream wall over a navy dado, two bright windows whose light falls
// across a wooden floor, a clock that ticks, posters, a mat where he trains, a few props.
void BuildRoom(kg::Scene& s, kg::GameObject* gym) {
  kg::GameObject* room = MakeObject(s, "Room", gym);
  const float z = kTrainingSpot.z;
  // The floor: planks running away from the camera, lighter towards the windows.
  Surface(s, "Floor", room, {kTrainingSpot.x, 0, z + 2}, {90, 0, 0}, {14, 14},
          {0.86f, 0.64f, 0.42f}, -11);
  for (int i = -9; i <= 9; ++i)
    FloorPiece(s, room, "Plank" + std::to_string(i + 9), {static_cast<float>(i) * 0.42f, z + 2},
               {0.025f, 14}, {0.7f, 0.48f, 0.3f}, kFloorDetail);
  for (float side : {-1.0f, 1.0f})
    FloorPiece(s, room, side < 0 ? "SunL" : "SunR", {side * 1.5f, z + 1.9f}, {1.3f, 2.4f},
               {1, 0.95f, 0.75f, 0.22f}, kFloorDetail, 0.01f);
  // The back wall, its dado and the skirting. The wall and its shade run on above a 9:16 view,
  // for the taller view of a taller phone.
  Surface(s, "BackWall", room, {kTrainingSpot.x, 5, kWallZ}, {0, 0, 0}, {16, 10},
          {0.97f, 0.88f, 0.72f}, kWallOrder);
  WallPiece(s, room, "Dado", {0, 0.5f}, {16, 1.0f}, {0.22f, 0.3f, 0.5f}, kWallDetail);
  WallPiece(s, room, "DadoRail", {0, 1.02f}, {16, 0.08f}, {1.0f, 0.78f, 0.18f}, kWallDetail, 0.03f);
  WallPiece(s, room, "Skirting", {0, 0.06f}, {16, 0.12f}, {0.13f, 0.16f, 0.32f}, kWallDetail,
            0.03f);
  WallPiece(s, room, "Shade", {0, 6.9f}, {16, 6.2f}, {0.13f, 0.16f, 0.32f, 0.12f}, kWallDetail,
            0.03f);
  // Windows: a frame, the sky, a sill, and the bars.
  for (float side : {-1.0f, 1.0f}) {
    const std::string n = side < 0 ? "WindowL" : "WindowR";
    const kg::Vector2 c{side * 2.1f, 2.2f};
    WallPiece(s, room, n + "Frame", c, {1.4f, 1.6f}, {1, 0.97f, 0.9f}, kWallDetail, 0.03f);
    WallPiece(s, room, n + "Sky", c, {1.2f, 1.4f}, {0.56f, 0.83f, 0.98f}, kWallDetail, 0.04f);
    WallPiece(s, room, n + "Glow", {c.x, c.y + 0.35f}, {1.2f, 0.7f}, {0.8f, 0.94f, 1, 0.7f},
              kWallDetail, 0.045f);
    WallPiece(s, room, n + "Shine", {c.x - side * 0.25f, c.y}, {0.16f, 1.4f}, {1, 1, 1, 0.35f},
              kWallDetail, 0.05f);
    WallPiece(s, room, n + "BarV", c, {0.07f, 1.4f}, {1, 0.97f, 0.9f}, kWallDetail, 0.055f);
    WallPiece(s, room, n + "BarH", c, {1.2f, 0.07f}, {1, 0.97f, 0.9f}, kWallDetail, 0.055f);
    WallPiece(s, room, n + "Sill", {c.x, c.y - 0.82f}, {1.6f, 0.1f}, {0.13f, 0.16f, 0.32f},
              kWallDetail, 0.06f);
  }
  // Posters in the game's colours, a fist and a trophy on them.
  struct Poster {
    float x, y;
    kg::Color color;
    const char* icon;
  };
  for (const Poster& p : {Poster{-1.0f, 2.35f, palette::kRed, "fist"},
                          Poster{1.0f, 2.3f, palette::kNight, "trophy"}}) {
    const std::string n = std::string("Poster_") + p.icon;
    WallPiece(s, room, n + "Edge", {p.x, p.y}, {0.62f, 0.8f}, palette::kInk, kWallDetail, 0.03f);
    WallPiece(s, room, n, {p.x, p.y}, {0.56f, 0.74f}, p.color, kWallDetail, 0.04f);
    kg::GameObject* icon =
        MakeObject(s, n + "Icon", room, {kTrainingSpot.x + p.x, p.y - 0.22f, kWallZ - 0.06f});
    Look(icon, p.icon, {0.4f, 0.4f}, kProps);
  }
  // The clock: its second hand turns once a minute, so the room is never still.
  Prop(s, room, "ClockRim", {0, 2.8f, kWallZ - 0.04f}, kg::ShapeKind::Ellipse, {0.5f, 0.5f},
       palette::kInk, kWallDetail);
  kg::WorldShape* face = Prop(s, room, "ClockFace", {0, 2.8f, kWallZ - 0.05f},
                              kg::ShapeKind::Ellipse, {0.42f, 0.42f}, palette::kCream, kWallDetail);
  face->facing = kg::ShapeFacing::Camera;
  kg::WorldShape* hand = Prop(s, room, "ClockHand", {0, 2.8f, kWallZ - 0.06f}, kg::ShapeKind::Box,
                              {0.025f, 0.18f}, palette::kRed, kWallDetail);
  hand->offset = {0, 0.08f};
  kg::AnimationClip tick;
  tick.name = "Tick";
  tick.length = 60;
  tick.loop = true;
  tick.curves.push_back({"shape.rotation", {{0, 0}, {60, -360}}});
  auto* tickAnim = hand->gameObject()->AddComponent<kg::Animator>();
  tickAnim->AddClip(tick);
  tickAnim->SetDefaultClip("Tick");
  // The mat he trains on, and props at the sides of the room.
  FloorPiece(s, room, "MatEdge", {0, z + 0.35f}, {2.9f, 1.9f}, palette::kInk, kFloorDetail, 0.015f);
  FloorPiece(s, room, "Mat", {0, z + 0.35f}, {2.8f, 1.8f}, {0.2f, 0.45f, 0.42f}, kFloorDetail,
             0.02f);
  for (float x : {-1.85f, -1.6f}) {
    Prop(s, room, "KettlebellHandle" + std::to_string(int(-x * 10)), {x, 0.3f, z + 0.2f},
         kg::ShapeKind::Ellipse, {0.2f, 0.2f}, palette::kInk, kProps);
    Prop(s, room, "Kettlebell" + std::to_string(int(-x * 10)), {x, 0.14f, z + 0.2f},
         kg::ShapeKind::Ellipse, {0.3f, 0.28f}, {0.25f, 0.27f, 0.35f}, kProps);
  }
  Prop(s, room, "MedicineBall", {1.55f, 0.2f, z + 1.1f}, kg::ShapeKind::Ellipse, {0.4f, 0.4f},
       palette::kRed, kProps);
}

std::vector<kg::GameObject*> MakePieces(kg::Scene& s, kg::GameObject* parent,
                                        const std::string& prefix, int count, kg::Vector3 first,
                                        kg::Vector3 step) {
  std::vector<kg::GameObject*> out;
  for (int i = 0; i < count; ++i)
    out.push_back(
        MakeHidden(s, prefix + std::to_string(i), parent, first + step * static_cast<float>(i)));
  return out;
}

struct Column {
  kg::Button* button;
  kg::Image* buttonImage;
  kg::Text* label;
  kg::Text* level;
  kg::Text* cost;
  kg::GameObject* max;
  kg::Image* fill;
  kg::Image* icon;
};

// One upgrade column of a page: label, icon, level, progress bar and the purchase button with
// its price (or MAX at the cap).
Column MakeColumn(kg::Scene& s, kg::GameObject* page, const std::string& kind, float x,
                  const std::string& title, const std::string& iconSprite) {
  Column c{};
  c.label = MakeText(s, kind + "Label", page, {x, 150}, {480, 60}, title, 48, palette::kCream);
  c.label->bold = true;
  c.icon =
      MakeImage(s, kind + "Icon", page, {x - 60, 60}, {110, 110}, kg::Color::white(), iconSprite);
  c.icon->raycastTarget = false;
  c.level = MakeText(s, kind + "Level", page, {x + 90, 60}, {160, 70}, "1", 52, palette::kGold);
  kg::Image* bar =
      MakeImage(s, kind + "Bar", page, {x, -25}, {460, 36}, {1, 1, 1, 0.22f}, "bar_background");
  bar->raycastTarget = false;
  c.fill = MakeImage(s, "Fill", bar->gameObject(), {0, 0}, {460, 36}, palette::kGreen, "bar_fill");
  c.fill->type = kg::ImageType::Filled;
  c.fill->fillMethod = kg::FillMethod::Horizontal;
  c.fill->fillAmount = 0;
  c.fill->raycastTarget = false;
  c.button = MakeButton(s, kind + "Button", page, {x, -120}, {460, 120}, kg::Color::white());
  c.buttonImage = c.button->gameObject()->GetComponent<kg::Image>();
  c.buttonImage->sprite = "button_locked";
  // A price carries the coin.
  MakeImage(s, "Coin", c.button->gameObject(), {-150, 0}, {70, 70}, palette::kGold, "coin")
      ->raycastTarget = false;
  c.cost = MakeText(s, "Cost", c.button->gameObject(), {30, 0}, {300, 100}, "", 60, palette::kInk);
  c.cost->bold = true;
  c.max = MakeText(s, "Max", c.button->gameObject(), {0, 0}, {420, 100}, "MAX", 60, palette::kRed)
              ->gameObject();
  c.max->SetActive(false);
  return c;
}

template <class Manager>
Manager* FillPage(kg::Scene& s, kg::GameObject* page, const std::string& partName) {
  if (!page) return nullptr;
  auto* m = page->AddComponent<Manager>();
  // The page keeps to its 390-unit strip; the tab above it already names the part.
  MakeText(s, "Title", page, {0, 150}, {200, 60}, partName, 40, palette::kGold)->bold = true;
  const Column speed = MakeColumn(s, page, "Speed", -300, "SPEED", "icon_speed");
  const Column weight = MakeColumn(s, page, "Weight", 300, "WEIGHT", "icon_weight");
  m->textLevelSpeed = speed.level;
  m->textLevelWeight = weight.level;
  m->textCostSpeed = speed.cost;
  m->textCostWeight = weight.cost;
  m->buttonSpeed = speed.button;
  m->buttonWeight = weight.button;
  m->imgSpeed = speed.buttonImage;
  m->imgWeight = weight.buttonImage;
  m->iconImg = {weight.icon, speed.icon};
  m->excerciseFill = weight.fill;
  m->speedFill = speed.fill;
  m->speedTxt = speed.label;
  m->weightTxt = weight.label;
  m->textMaxSpeed = speed.max;
  m->textMaxWeight = weight.max;
  m->imgButtonUnlocked = "button_unlocked";
  m->imgButtonLocked = "button_locked";
  m->colorUnlocked = palette::kCream;
  m->colorLocked = kg::Color{0.55f, 0.55f, 0.6f};
  const std::string type(Manager::kTypeName);
  speed.button->onClick.Add(type + ".OnClickSpeed", [m] { m->OnClickSpeed(); });
  weight.button->onClick.Add(type + ".OnClickWeight", [m] { m->OnClickWeight(); });
  return m;
}

// Interface templates: copies are made under the HUD, so they carry rects, images and texts.
kg::GameObject* MakeMoneyEffect(kg::Scene& s, kg::GameObject* templates) {
  kg::Image* icon =
      MakeImage(s, "MoneyEffect", templates, {0, 0}, {110, 110}, kg::Color::white(), "icon_money");
  icon->raycastTarget = false;
  Outlined(MakeText(s, "Amount", icon->gameObject(), {0, -75}, {260, 60}, "", 44, palette::kGold))
      ->bold = true;
  return icon->gameObject();
}

kg::GameObject* MakeTextMoney(kg::Scene& s, kg::GameObject* templates) {
  kg::GameObject* root = MakeRect(s, "TextMoney", templates, {0, 0}, {300, 90});
  kg::Text* t = MakeText(s, "Amount", root, {0, 0}, {300, 90}, "+", 56, palette::kGold);
  t->bold = true;
  t->gameObject()->AddComponent<kg::Outline>()->effectColor = palette::kInk;
  return root;
}

kg::GameObject* MakeEnergyBurst(kg::Scene& s, kg::GameObject* templates) {
  kg::Image* burst = MakeImage(s, "EnergyBurst", templates, {0, 0}, {220, 220},
                               kg::Color{1, 0.9f, 0.3f, 0.85f}, "effect_energy_burst");
  burst->raycastTarget = false;
  return burst->gameObject();
}

}  // namespace

GymWorldRefs BuildGymWorld(kg::Scene& s, const GymServicesRefs& services, const GymHudRefs& hud) {
  (void)services;
  GymWorldRefs w;

  // Templates wait here, inactive; their copies are made elsewhere and shown.
  kg::GameObject* templates = MakeHidden(s, "GymTemplates", nullptr);
  kg::GameObject* levelUpEffect = MakeObject(s, "LevelUpEffect", templates);
  levelUpEffect->AddComponent<SelfDestroy>();
  AddLevelUpCelebration(s, levelUpEffect);
  kg::GameObject* upgradeEffect = MakeObject(s, "UpgradeEffect", templates);
  AddUpgradeSparkle(s, upgradeEffect);
  kg::GameObject* moneyEffect = MakeMoneyEffect(s, templates);
  kg::GameObject* textMoney = MakeTextMoney(s, templates);
  kg::GameObject* energyBurst = MakeEnergyBurst(s, templates);

  kg::GameObject* gym = MakeObject(s, "Gym", nullptr);
  w.gym = gym->AddComponent<GymController>();

  // The camera rig turns around the training spot; the camera looks down +z at the character.
  w.cameraRig = MakeObject(s, "GymCameraRig", nullptr, {kTrainingSpot.x, 0, kTrainingSpot.z});
  kg::GameObject* camera = MakeObject(s, "GymCamera", w.cameraRig, {0, 2.2f, -5.5f});
  // Tilted down enough that his feet and shadow stand clear above the tab bar.
  camera->transform().SetLocalEulerAngles({17, 0, 0});
  auto* cam = camera->AddComponent<kg::Camera>();
  w.camera = cam;
  cam->isMain = true;
  cam->fieldOfView = 60;

  // The character: the collider takes taps and drags, the animator is the workout clock.
  w.character = MakeObject(s, "Player", gym, kTrainingSpot);
  w.character->transform().SetLocalEulerAngles({0, 230, 0});
  auto* anim = w.character->AddComponent<kg::Animator>();
  AddWorkoutClips(anim);
  w.character->AddComponent<WorkoutChoice>()->anim = anim;
  auto* tapBox = w.character->AddComponent<kg::BoxCollider>(kg::Vector3{0, 1, 0},
                                                            kg::Vector3{1.1f, 2.1f, 0.9f});
  w.player = w.character->AddComponent<PlayerController>();
  kg::GameObject* small = MakeObject(s, "PlayerSmall", w.character);
  kg::GameObject* big = MakeHidden(s, "PlayerBig", w.character);
  // Lying on the bench he is long and low: the tap box goes with him.
  auto* follow = w.character->AddComponent<FigureTapBox>();
  follow->box = tapBox;
  follow->anim = anim;
  follow->figures = {small, big};
  big->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
  kg::GameObject* tapEffect = MakeHidden(s, "TapEffect", w.character, {0, 1, 0});
  AddTapBurst(s, tapEffect);
  kg::GameObject* levelUpPos = MakeObject(s, "LevelUpPos", gym, {kTrainingSpot.x, 0, -6.2f});

  // Machines stand behind the character (further from the camera), so they never take a tap.
  kg::GameObject* smallMachines = MakeObject(s, "MachinesSmall", gym);
  kg::GameObject* bigMachines = MakeObject(s, "MachinesBig", gym);
  const kg::Vector3 machineSpot{kTrainingSpot.x, 0, kTrainingSpot.z + 0.9f};
  w.gym->playerSmall = small;
  w.gym->playerBig = big;
  w.gym->armMachines = MakeMachines(s, smallMachines, "ArmMachine", 3, machineSpot, 1);
  w.gym->legMachines = MakeMachines(s, smallMachines, "LegMachine", 1, machineSpot, 1);
  // The bench stands where he lies down for the body exercise (PlayerController's spot for it),
  // just behind him, so he lies on its pad rather than before it.
  const kg::Vector3 benchSpot{-0.3f, 0, -6.69f};
  w.gym->bodyMachines = MakeMachines(s, smallMachines, "BodyMachine", 3, benchSpot, 1);
  w.gym->armMachinesBigPlayer = MakeMachines(s, bigMachines, "ArmMachine", 3, machineSpot, 1.3f);
  w.gym->legMachinesBigPlayer = MakeMachines(s, bigMachines, "LegMachine", 1, machineSpot, 1.3f);
  w.gym->bodyMachinesBigPlayer = MakeMachines(s, bigMachines, "BodyMachine", 3, benchSpot, 1.3f);

  // The match preview's fighters, hidden until the match panel shows them.
  kg::GameObject* fighters = MakeObject(s, "MatchInfoModels", gym, {0, 0, -4});
  w.gym->smallSizeFighters = {MakeHidden(s, "SmallClient", fighters, {-0.8f, 0, 0}),
                              MakeHidden(s, "SmallOpponent", fighters, {0.8f, 0, 0})};
  w.gym->bigSizeFighters = {MakeHidden(s, "BigClient", fighters, {-0.8f, 0, 0}),
                            MakeHidden(s, "BigOpponent", fighters, {0.8f, 0, 0})};
  // The preview's fighters face each other, side on, in guard; FighterDresser dresses them.
  for (auto* f : {w.gym->smallSizeFighters[0], w.gym->bigSizeFighters[0],
                  w.gym->smallSizeFighters[1], w.gym->bigSizeFighters[1]}) {
    auto* fig = f->AddComponent<kg::Figure>();
    fig->view = kg::FigureView::Side;
    fig->facing = f->name().find("Client") != std::string::npos ? 1.0f : -1.0f;
    auto* guard = f->AddComponent<kg::Animator>();
    guard->AddClip(GuardClip());
    guard->SetDefaultClip("Guard");
  }
  // Below the arena's backdrop: the preview stays shown through a match (the game hides it
  // only when the panel closes), and the backdrop keeps it out of the fight's picture.
  for (auto* f : {w.gym->smallSizeFighters[0], w.gym->smallSizeFighters[1],
                  w.gym->bigSizeFighters[0], w.gym->bigSizeFighters[1]})
    f->GetComponent<kg::Figure>()->order = kPreviewOrder;
  w.gym->bigSizeFighters[0]->GetComponent<kg::Figure>()->build = 1.5f;
  w.gym->bigSizeFighters[1]->GetComponent<kg::Figure>()->build = 1.5f;

  // What a window draws of the gym: the room, the machines, the character.
  BuildRoom(s, gym);
  auto dressMachines = [](const std::vector<kg::GameObject*>& ms, const char* const* sprites) {
    for (size_t i = 0; i < ms.size(); ++i) Look(ms[i], sprites[i], {2.4f, 2.8f}, -1);
  };
  // Arm machine 0 serves the curl (dumbbells in the hands), 1 the press (a barbell), 2 the
  // cable pull-down, whose weight stack is the arm-3 pieces.
  const char* const armLooks[] = {"machine_dumbbell_rack", "machine_barbell_rack",
                                  "machine_cable_tower"};
  const char* const legLooks[] = {"machine_leg_sled"};
  // The body exercise is a bench press at every weight stage: each stage's machine is a bench.
  const char* const bodyLooks[] = {"machine_bench", "machine_bench", "machine_bench"};
  dressMachines(w.gym->armMachines, armLooks);
  dressMachines(w.gym->armMachinesBigPlayer, armLooks);
  dressMachines(w.gym->legMachines, legLooks);
  dressMachines(w.gym->legMachinesBigPlayer, legLooks);
  // A flat bench in its own proportions, its pad at the height he lies at (FigureClips.cpp).
  for (const auto* ms : {&w.gym->bodyMachines, &w.gym->bodyMachinesBigPlayer})
    for (size_t i = 0; i < ms->size(); ++i) Look((*ms)[i], bodyLooks[i], {1.7f, 1.02f}, -1);
  // The man the player trains: the current client (the first is the intro's hero).
  small->AddComponent<kg::Figure>();
  big->AddComponent<kg::Figure>()->build = 1.5f;
  auto* dresser = gym->AddComponent<FighterDresser>();
  dresser->traineeFigures = {small, big};
  dresser->clientFigures = {w.gym->smallSizeFighters[0], w.gym->bigSizeFighters[0]};
  dresser->opponentFigures = {w.gym->smallSizeFighters[1], w.gym->bigSizeFighters[1]};

  kg::GameObject* legPieces = MakeObject(s, "LegPieces", gym, machineSpot);
  kg::GameObject* arm3Pieces = MakeObject(s, "Arm3Pieces", gym, machineSpot);

  PlayerController* p = w.player;
  p->anim = anim;
  p->energyTemplate = energyBurst;
  p->textMoneyTemplate = textMoney;
  p->partExcercise = 1;
  p->startPosMoneyMoveTo = hud.moneyFlyStart;
  p->posMoneyMoveTo = hud.moneyIcon;
  p->moneyCount = hud.moneyCount;
  p->moneyEffect = moneyEffect;
  // Plates stack up beside the character as the weight grows: the leg sled's on the stand at
  // its right, the cable tower's on its guide rods.
  p->legMachineObjects = MakePieces(s, legPieces, "LegPlate", 5, {0.8f, 0.68f, 0}, {0, 0.12f, 0});
  p->arm3MachineObjects =
      MakePieces(s, arm3Pieces, "Arm3Plate", 6, {0.785f, 0.18f, 0}, {0, 0.12f, 0});
  const kg::Color plateColours[] = {palette::kRed,   palette::kSky, palette::kGold,
                                    palette::kGreen, palette::kRed, palette::kSky};
  for (size_t i = 0; i < p->legMachineObjects.size(); ++i)
    Look(p->legMachineObjects[i], "weight_slab", {0.6f, 0.12f}, 0);
  for (size_t i = 0; i < p->arm3MachineObjects.size(); ++i)
    Look(p->arm3MachineObjects[i], "weight_slab", {0.46f, 0.12f}, 0);
  for (size_t i = 0; i < p->legMachineObjects.size(); ++i)
    p->legMachineObjects[i]->GetComponent<kg::WorldShape>()->color = plateColours[i];
  for (size_t i = 0; i < p->arm3MachineObjects.size(); ++i)
    p->arm3MachineObjects[i]->GetComponent<kg::WorldShape>()->color = kg::Color{1, 0.86f, 0.3f};
  p->screenCam = w.cameraRig;
  p->tapEffOnPlayer = tapEffect;
  p->levelUpEffect = levelUpEffect;
  p->levelUpPos = levelUpPos;

  // The flying bonus crosses the view from off-screen left to off-screen right.
  kg::GameObject* bonus = MakeObject(s, "EnergyFly", nullptr, {-3.2f, 2.6f, -6.0f});
  bonus->layer = kFlyingBonusLayer;
  bonus->AddComponent<kg::SphereCollider>(kg::Vector3{0, 0, 0}, 0.35f);
  w.energyFly = bonus->AddComponent<AutoFlyEnergy>();
  w.energyFly->layer = kg::Physics::LayerBit(kFlyingBonusLayer);
  w.energyFly->pathPoints = {
      {-1.6f, 3.0f, -6.0f}, {0, 2.4f, -6.0f}, {1.6f, 3.0f, -6.0f}, {3.2f, 2.6f, -6.0f}};
  w.energyFly->pathDuration = 6;
  w.energyFly->pathEase = kg::Ease::Linear;
  w.energyFly->pathAutoPlay = true;
  DressFlyingBonus(s, bonus);

  kg::GameObject* effects = MakeObject(s, "UpgradeEffects", nullptr);
  w.upgradeEffects = effects->AddComponent<UpgradeUIEffectController>();
  w.upgradeEffects->effect = upgradeEffect;

  w.arm = FillPage<ArmManager>(s, hud.armPage, "ARM");
  w.leg = FillPage<LegManager>(s, hud.legPage, "LEG");
  w.body = FillPage<BodyManager>(s, hud.bodyPage, "BODY");
  return w;
}

}  // namespace content
