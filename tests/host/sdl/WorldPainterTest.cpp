// [WorldPainter] the world through the main camera: projection, near-plane cuts, draw order,
// and figures posed by their animator.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "PictureSupport.h"
#include "host/draw/FigurePainter.h"
#include "host/draw/WorldPainter.h"
#include "host/sdl/AssetPaths.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlSpriteCache.h"
#include "platform/motion/Animator.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Figure.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WorldShape.h"

namespace {

// Builds small scenes, draws them into off-screen surfaces and checks the pixels, often at points
// that the camera's own WorldToScreenPoint gives. A scene test sets World's build, calls Open,
// then uses the camera and the pointers that build stored. RenderPicture is called again after a
// change to a transform or an order, and the new picture must show it. The last two tests need no
// scene: they hand a Figure straight to FigurePainter on a software renderer of their own.
constexpr kg::Color kRed{0.9f, 0.2f, 0.2f, 1};
constexpr kg::Color kBlue{0.2f, 0.3f, 0.9f, 1};

// One engine with one scene and a main camera at (0, 1, -5), looking along +z until a test turns
// it, so a point at z = 3 lies 8 units deep. The scene's callback keeps a pointer to this object,
// which must therefore stay where it is while the engine can still load the scene.
struct World {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::Camera* camera = nullptr;
  // Runs while the scene is being built, once the camera exists. Set it before Open; left empty,
  // the scene holds the camera alone.
  std::function<void(kg::Scene&)> build;
  void Open() {
    engine.RegisterScene(0, "World", [this](kg::Scene& s) {
      auto* cam = s.CreateObject("Camera");
      cam->transform().SetLocalPosition({0, 1, -5});
      camera = cam->AddComponent<kg::Camera>();
      camera->isMain = true;
      if (build) build(s);
    });
    // The scene is built inside this call: camera is null before it, and so are the pointers that
    // a test's build fills in.
    engine.LoadSceneNow(0);
    runtime.Frame(1.0 / 60);
  }
};

kg::WorldShape* Shape(kg::Scene& s, const std::string& name, kg::Vector3 at, kg::Color c,
                      kg::Vector2 size = {1, 1}) {
  auto* o = s.CreateObject(name);
  o->transform().SetLocalPosition(at);
  auto* shape = o->AddComponent<kg::WorldShape>();
  shape->color = c;
  shape->size = size;
  shape->shape = kg::ShapeKind::Box;
  return shape;
}

TEST(WorldPainter, ProjectsEveryPointWhereTheCameraSaysItIs) {
  World w;
  w.Open();
  const struct {
    bool ortho;
    kg::Vector3 euler;
    kg::Vector3 point;
  } cases[] = {
      {false, {0, 0, 0}, {0.5f, 1.2f, 2}},     {false, {12, 0, 0}, {-1, 0, 3}},
      {false, {10, 230, 0}, {0.3f, 0.4f, -8}}, {true, {0, 0, 0}, {1, 2, 0}},
      {true, {0, 45, 5}, {-2, 1, 4}},
  };
  for (const auto& c : cases) {
    // One camera serves all the cases, so its mode and its turn are both set again before
    // Projection is built from it.
    w.camera->orthographic = c.ortho;
    w.camera->transform()->SetLocalEulerAngles(c.euler);
    const kg::host::Projection view(*w.camera);
    const kg::Vector3 cam = view.ToCamera(c.point);
    const kg::Vector3 expected = w.camera->WorldToScreenPoint(c.point);
    // A point level with the camera or behind it has no screen position worth comparing. The case
    // turned by 230 degrees is not skipped: z = -8 is behind the unturned camera, but the turn
    // brings it to the front.
    if (expected.z <= 0) continue;
    const kg::Vector2 got = view.ToScreen(cam);
    EXPECT_NEAR(got.x, expected.x, 0.05f);
    EXPECT_NEAR(got.y, expected.y, 0.05f);
    EXPECT_NEAR(cam.z, expected.z, 1e-4f);
  }
}

TEST(WorldPainter, ShapesLandOnTheirProjectionNearerOnTopAndBehindTheCameraNowhere) {
  World w;
  kg::WorldShape* far = nullptr;
  w.build = [&](kg::Scene& s) {
    far = Shape(s, "Far", {0, 1, 3}, kBlue, {4, 4});
    Shape(s, "Near", {0, 1, 0}, kRed, {0.5f, 0.5f});
    // Two units behind the camera and 20 wide, so its depth is what has to keep it out of the
    // picture, not its size or place.
    Shape(s, "Behind", {0, 1, -7}, {0, 1, 0, 1}, {20, 20});
  };
  w.Open();
  auto pic = kg::host::RenderPicture(w.engine);
  const kg::Vector3 centre = w.camera->WorldToScreenPoint({0, 1, 0});
  // The near square is drawn over the far one, both around the centre of the view ...
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), {centre.x, centre.y}), kRed));
  // Seen from the camera, this point is 1.2 / 8 = 0.15 off the centre. The near square ends at
  // 0.25 / 5 = 0.05 and the far one at 2 / 8 = 0.25, so only the far one covers it.
  const kg::Vector3 side = w.camera->WorldToScreenPoint({1.2f, 1, 3});
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), {side.x, side.y}), kBlue));
  // ... the one behind the camera shows nowhere, and the corners keep the backdrop.
  EXPECT_EQ(picture::CountNear(pic.get(), {0, 0, 1242, 2208}, {0, 1, 0, 1}, 10), 0);
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), {5, 5}), kg::host::WorldPainter::kBackdrop));

  // An explicit order wins over depth.
  far->order = 1;
  auto again = kg::host::RenderPicture(w.engine);
  EXPECT_TRUE(picture::Near(picture::At(again.get(), {centre.x, centre.y}), kBlue));
}

TEST(WorldPainter, AFloorCrossingTheNearPlaneIsCutNotDropped) {
  World w;
  w.build = [&](kg::Scene& s) {
    // Turned flat, the 30 units run along z from -15 to 15, so the camera at z = -5 has floor both
    // ahead of it and behind it.
    kg::WorldShape* floor = Shape(s, "Floor", {0, 0, 0}, kRed, {10, 30});
    floor->facing = kg::ShapeFacing::Plane;
    floor->gameObject()->transform().SetLocalEulerAngles({90, 0, 0});  // lying flat
  };
  w.Open();
  auto pic = kg::host::RenderPicture(w.engine);
  // The camera stands over the floor's near end: the bottom of the picture is floor, the top
  // (above the horizon) is not.
  EXPECT_TRUE(picture::Near(picture::At(pic.get(), {621, 40}), kRed));
  EXPECT_FALSE(picture::Near(picture::At(pic.get(), {621, 2150}), kRed));
}

TEST(WorldPainter, TheCameraMovingMovesTheWorldOnScreen) {
  World w;
  w.build = [&](kg::Scene& s) { Shape(s, "Box", {0, 1, 0}, kRed, {0.4f, 0.4f}); };
  w.Open();
  const kg::Vector2 centre{621, 1104};
  auto before = kg::host::RenderPicture(w.engine);
  EXPECT_TRUE(picture::Near(picture::At(before.get(), centre), kRed));
  // No game frame runs before the next picture, so the painter has to read the camera's transform
  // itself. At depth 5 the move shifts the box by 1.5 / 5 = 0.3, far more than its half width of
  // 0.2 / 5 = 0.04, which leaves the centre clear.
  w.camera->transform()->SetLocalPosition({1.5f, 1, -5});
  auto after = kg::host::RenderPicture(w.engine);
  EXPECT_FALSE(picture::Near(picture::At(after.get(), centre), kRed));
  const kg::Vector3 moved = w.camera->WorldToScreenPoint({0, 1, 0});
  EXPECT_LT(moved.x, 500);
  EXPECT_TRUE(picture::Near(picture::At(after.get(), {moved.x, moved.y}), kRed));
}

// Pixels of the figure's skin in the band above its shoulders.
int SkinAboveShoulders(SDL_Surface* s, const kg::Figure& f, float feetY, float heightRef) {
  // The band runs from 85% to 115% of the figure's height, y going up, and from x 200 to 1042,
  // centred on 621. Skin that is there at rest counts too, so the number means something only
  // beside that of another pose.
  return picture::CountNear(s, {200, feetY + heightRef * 0.85f, 842, heightRef * 0.3f}, f.skin, 10);
}

TEST(WorldPainter, AFigureTakesThePoseOfItsAnimatorsClip) {
  World w;
  kg::Animator* anim = nullptr;
  kg::Figure* figure = nullptr;
  w.build = [&](kg::Scene& s) {
    auto* o = s.CreateObject("Trainer");
    anim = o->AddComponent<kg::Animator>();
    kg::AnimationClip rest{"Rest", 1, true, {}, {}};
    // Each arm has a single key, so the pose does not depend on how far the clip has run when the
    // picture is taken.
    kg::AnimationClip press{
        "Press", 1, true, {}, {{"armR.rotation", {{0, -170}}}, {"armL.rotation", {{0, 170}}}}};
    anim->AddClip(rest);
    anim->AddClip(press, "Press");
    anim->SetDefaultClip("Rest");
    // The look sits on a child, as a small and a big model share one animator.
    auto* model = s.CreateObject("Model", o);
    figure = model->AddComponent<kg::Figure>();
    figure->skin = {0.96f, 0.7f, 0.5f, 1};
  };
  w.Open();
  const kg::Vector3 feet = w.camera->WorldToScreenPoint({0, 0, 0});
  const kg::Vector3 head = w.camera->WorldToScreenPoint({0, figure->height, 0});
  // The height as it appears on screen; the bands below are shares of it and so follow the camera.
  const float h = head.y - feet.y;
  auto rest = kg::host::RenderPicture(w.engine);
  EXPECT_GT(picture::CountNear(rest.get(), {feet.x - 60, feet.y + h * 0.55f, 120, h * 0.2f},
                               figure->shorts, 30) +
                picture::CountNear(rest.get(), {feet.x - 80, feet.y + h * 0.55f, 160, h * 0.25f},
                                   figure->skin, 30),
            50)
      << "the figure stands on its feet at the object's position";
  const int armsDown = SkinAboveShoulders(rest.get(), *figure, feet.y, h);

  // The frame after the trigger gives the animator a step in which to take up the clip before the
  // second picture.
  anim->SetTrigger("Press");
  w.runtime.Frame(1.0 / 60);
  auto raised = kg::host::RenderPicture(w.engine);
  EXPECT_GT(SkinAboveShoulders(raised.get(), *figure, feet.y, h), armsDown + 100)
      << "arms pressed overhead show skin above the shoulders";
}

TEST(WorldPainter, AKnockedOutFigureLiesDownAndMirrorsWithItsFacing) {
  kg::Figure f;
  f.view = kg::FigureView::Side;
  f.gloves = {0.9f, 0.1f, 0.1f, 1};
  auto draw = [&](const kg::host::FigurePose& pose, float facing) {
    kg::host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    {
      // The inner scope ends the canvas and the sprite cache, both built on the renderer, before
      // the renderer is destroyed.
      kg::host::SdlCanvas painter(r, {0, 0, 1});
      kg::host::SdlSpriteCache sprites(r);
      f.facing = facing;
      kg::host::FigurePainter(painter, sprites).DrawAt(f, pose, {200, 300}, 200);
      // SDL may hold drawing commands back in a batch; flushing puts them on the surface before
      // its pixels are read.
      SDL_RenderFlush(r);
    }
    SDL_DestroyRenderer(r);
    return s;
  };
  auto ink = [](SDL_Surface* s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const SDL_Color c = picture::PixelAt(s, x, y);
        // Any channel under 200 makes a pixel ink, so the white ground and the palest edges are
        // left out.
        n += c.r < 200 || c.g < 200 || c.b < 200;
      }
    return n;
  };
  kg::host::FigurePose standing;
  kg::host::FigurePose down;
  down.root = 90;
  auto up = draw(standing, 1);
  auto lying = draw(down, 1);
  // Standing, the figure fills the column above its feet; lying on its back, a band beside them.
  EXPECT_GT(ink(up.get(), 170, 110, 230, 200), 1500);
  EXPECT_LT(ink(lying.get(), 170, 110, 230, 200), 300);
  EXPECT_GT(ink(lying.get(), 0, 250, 200, 310), 3000);  // facing right, the back falls to the left
  // The same pose with only the facing changed: the body must now fill the band on the other side
  // of x = 200.
  auto mirrored = draw(down, -1);
  EXPECT_GT(ink(mirrored.get(), 200, 250, 400, 310), 3000);
}

TEST(WorldPainter, AFastGloveStretchesAlongItsWayAndFlattensWhenItStopsShort) {
  kg::Figure f;
  f.view = kg::FigureView::Side;
  f.gloves = {0.9f, 0.1f, 0.1f, 1};
  // The gloves' extent (red pixels' box), drawn with the pose `now` after `then` and `halfway`.
  struct Box {
    int w, h;
  };
  auto gloves = [&](float then, float halfway) {
    kg::host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_RenderClear(r);
    {
      kg::host::SdlCanvas painter(r, {0, 0, 1});
      kg::host::FigurePose now, before, between;
      // The pose drawn stays at rootX 0; only the two earlier poses differ between calls, so a
      // change in the gloves comes from the motion alone.
      before.rootX = then, between.rootX = halfway;
      kg::host::SdlSpriteCache sprites(r);
      kg::host::FigurePainter(painter, sprites)
          .DrawAt(f, now, {200, 350}, 300, 0, &before, &between);
      SDL_RenderFlush(r);
    }
    SDL_DestroyRenderer(r);
    int x0 = 400, x1 = 0, y0 = 400, y1 = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) {
        const SDL_Color c = picture::PixelAt(s.get(), x, y);
        // Both gloves share one box. White has high green and blue, so the ground and the paler
        // edge pixels stay outside it.
        if (c.r > 120 && c.g < 90 && c.b < 90)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    // With no red pixel at all this gives -400 each way, which the greater-than checks below turn
    // into a failure.
    return Box{x1 - x0, y1 - y0};
  };
  const Box still = gloves(0, 0);
  // Equal steps of 0.15 mean it is still moving; in the next call the whole 0.3 falls in the first
  // half and nothing in the second.
  const Box moving = gloves(-0.3f, -0.15f);  // going forward fast
  const Box stopped = gloves(-0.3f, 0);      // came forward fast, and has just stopped
  ASSERT_GT(still.w, 10);
  // Whole-number percentages: if the still box is 40 wide, the moving one must reach 47, and the
  // stopped one may be at most 36.
  EXPECT_GT(moving.w * 100, still.w * 115) << "stretched along the way it goes";
  EXPECT_LT(moving.h, still.h) << "and thinner across it";
  EXPECT_LT(stopped.w * 100, still.w * 92) << "flattened against the way it came";
  EXPECT_GT(stopped.h, still.h) << "and wider across it";
}

}  // namespace
