// The room kept as a layer: put back only while nothing it shows has changed, and then the
// same pixels as drawing it again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>

#include "host/GameSession.h"
#include "host/sdl/Renderer.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlCanvas.h"
#include "platform/motion/Animator.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WorldShape.h"
#include "platform/store/Prefs.h"
#include "support/HeadlessGame.h"

namespace {

using kg::host::SurfacePtr;

struct Target {
  SurfacePtr surface;
  SDL_Renderer* sdl = nullptr;
  Target(int w, int h)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
        sdl(SDL_CreateSoftwareRenderer(surface.get())) {}
  ~Target() { SDL_DestroyRenderer(sdl); }
  std::string Pixels() {
    SDL_RenderFlush(sdl);
    std::string out;
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = static_cast<const uint32_t*>(surface->pixels) + y * surface->pitch / 4;
      for (int x = 0; x < surface->w; ++x) {
        const uint32_t v = row[x] & 0xFFFFFFu;  // RGB888 leaves its top byte to chance
        out.append(reinterpret_cast<const char*>(&v), 3);
      }
    }
    return out;
  }
};

TEST(RoomLayer, TheCanvasPutsBackItsLayerOnlyForTheSameKeyAndSize) {
  kg::host::SdlLayer layer;
  Target a(60, 100);
  const auto begin = [&](Target& t, uint64_t key, kg::host::SdlLayer* kept, kg::Color fill) {
    kg::host::SdlCanvas canvas(t.sdl, kg::host::Viewport::Fit(t.surface->w, t.surface->h),
                               t.surface.get(), kept);
    const bool draw = canvas.BeginLayer(key);
    if (draw) {
      canvas.FillRect({0, 0, 1242, 2208}, fill);
      canvas.EndLayer();
    }
    return draw;
  };
  const kg::Color red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.1f, 0.9f, 1};
  // Kept once the same key comes twice in a row: a room changing every frame is not copied.
  EXPECT_TRUE(begin(a, 7, &layer, red));
  EXPECT_FALSE(layer.valid);
  EXPECT_TRUE(begin(a, 7, &layer, red));
  EXPECT_TRUE(layer.valid);
  const std::string kept = a.Pixels();
  SDL_FillRect(a.surface.get(), nullptr, 0);  // what the next frame starts from
  EXPECT_FALSE(begin(a, 7, &layer, blue));
  EXPECT_EQ(a.Pixels(), kept);
  // Another key, another size, or no layer to keep it in: drawn again.
  EXPECT_TRUE(begin(a, 8, &layer, blue));
  EXPECT_NE(a.Pixels(), kept);
  Target b(61, 100);
  EXPECT_TRUE(begin(b, 8, &layer, blue));  // asked for twice now: kept at this size
  EXPECT_FALSE(begin(b, 8, &layer, blue));
  EXPECT_TRUE(begin(b, 9, nullptr, blue));
  EXPECT_TRUE(begin(b, 9, nullptr, blue));
}

struct Room {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  kg::Camera* camera = nullptr;
  kg::WorldShape* wall = nullptr;
  kg::WorldShape* poster = nullptr;
  kg::WorldShape* bag = nullptr;  // in front of the room, swinging
  Room() {
    engine.RegisterScene(0, "Room", [this](kg::Scene& s) {
      auto* cam = s.CreateObject("Camera");
      cam->transform().SetLocalPosition({0, 1, -5});
      camera = cam->AddComponent<kg::Camera>();
      camera->isMain = true;
      const auto shape = [&](const char* name, kg::Vector3 at, kg::Color c, kg::Vector2 size) {
        auto* o = s.CreateObject(name);
        o->transform().SetLocalPosition(at);
        auto* look = o->AddComponent<kg::WorldShape>();
        look->color = c;
        look->size = size;
        return look;
      };
      wall = shape("Wall", {0, 1, 4}, {0.5f, 0.6f, 0.7f, 1}, {8, 6});
      poster = shape("Poster", {-1, 1.5f, 3.9f}, {0.9f, 0.4f, 0.2f, 0.7f}, {1, 1.4f});
      poster->facing = kg::ShapeFacing::Plane;  // flat on the wall, so it turns with its object
      bag = shape("Bag", {1, 1, 1}, {0.8f, 0.1f, 0.1f, 1}, {0.6f, 1.2f});
      bag->order = 1;
      bag->gameObject()->AddComponent<kg::Animator>();
    });
    engine.LoadSceneNow(0);
    runtime.Frame(1.0 / 60);
  }
};

TEST(RoomLayer, EveryChangeToTheRoomOrTheViewShowsInTheNextFrame) {
  const struct {
    const char* change;
    bool shows;  // whether the picture differs from the one before
    std::function<void(Room&)> apply;
  } cases[] = {
      {"nothing", false, [](Room&) {}},
      {"what moves in front", true,
       [](Room& r) {
         r.bag->gameObject()->transform().SetLocalPosition({0.4f, 1.2f, 1});
       }},
      {"a shape moved", true,
       [](Room& r) {
         r.poster->gameObject()->transform().SetLocalPosition({0.5f, 1.5f, 3.9f});
       }},
      {"a shape turned", true,
       [](Room& r) {
         r.poster->gameObject()->transform().SetLocalEulerAngles({0, 0, 20});
       }},
      {"a shape recoloured", true,
       [](Room& r) {
         r.poster->color = {0.2f, 0.8f, 0.3f, 0.7f};
       }},
      {"a shape resized", true,
       [](Room& r) {
         r.poster->size = {1.5f, 1};
       }},
      {"a shape hidden", true, [](Room& r) { r.poster->gameObject()->SetActive(false); }},
      {"the camera moved", true,
       [](Room& r) {
         r.camera->transform()->SetLocalPosition({0.3f, 1, -5});
       }},
      {"the camera zoomed", true, [](Room& r) { r.camera->fieldOfView = 45; }},
      {"a room shape started moving", false,
       [](Room& r) { r.poster->gameObject()->AddComponent<kg::Animator>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    Room room;
    Target window(135, 240);
    kg::host::Renderer kept(window.sdl, window.surface.get());
    for (int i = 0; i < 3; ++i) kept.Draw(room.engine, 135, 240);  // kept, then put back
    const std::string before = window.Pixels();
    c.apply(room);
    kept.Draw(room.engine, 135, 240);

    Target fresh(135, 240);
    kg::host::Renderer once(fresh.sdl, fresh.surface.get());
    once.Draw(room.engine, 135, 240);
    // Compared whole, not printed: a failure would print every pixel.
    EXPECT_TRUE(window.Pixels() == fresh.Pixels());
    EXPECT_EQ(window.Pixels() != before, c.shows);
  }
}

// The real gym and a match, frame after frame: what the kept layer shows is what drawing it all
// again shows, while the player works out and the fighters trade blows.
TEST(RoomLayer, TheGymAndAMatchLookAsIfDrawnWhole) {
  // A returning player, past the tutorial: nothing but the HUD over the room.
  kg::test::HeadlessGame game(
      [] {
        kg::Prefs::SetInt("justNew", 1);
        kg::Prefs::SetInt("tutorialStep", 99);
      },
      3);
  Target window(270, 480);
  kg::host::Renderer kept(window.sdl, window.surface.get());
  const auto check = [&](const char* where) {
    SCOPED_TRACE(where);
    kept.Draw(game.session().engine(), 270, 480);
    Target fresh(270, 480);
    kg::host::Renderer once(fresh.sdl, fresh.surface.get());
    once.Draw(game.session().engine(), 270, 480);
    EXPECT_TRUE(window.Pixels() == fresh.Pixels());
  };
  for (int i = 0; i < 90; ++i) {
    game.Frame();
    if (i % 30 == 29)
      check("gym");
    else
      kept.Draw(game.session().engine(), 270, 480);
  }
  game.StartMatch();
  for (int i = 0; i < 90; ++i) {
    game.FightFrame();
    if (i % 30 == 29)
      check("match");
    else
      kept.Draw(game.session().engine(), 270, 480);
  }
}

}  // namespace
