// [RoomBackdrop] the loading screen's and the intro's rooms on every phone shape: the picture
// keeps its own shape in the middle, and the wall and floor carry on to the screen's edges, so
// no part of the screen is left bare.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "content/RoomBackdrop.h"
#include "content/SceneKit.h"
#include "platform/input/Input.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace {

struct ShapeGuard {
  ~ShapeGuard() { kg::Screen::SetShape(0, 0); }
};

using RoomMaker = std::function<kg::Image*(kg::Scene&, kg::GameObject*)>;

TEST(RoomBackdrop, ThePictureKeepsItsShapeAndItsWallAndFloorReachEveryEdgeOfEveryPhone) {
  ShapeGuard guard;
  const struct {
    const char* name;
    RoomMaker make;
    float pictureWidth;
    float floorTop;  // SVG units down from the picture's top: where its lowest colour starts
  } rooms[] = {
      {"intro",
       [](kg::Scene& s, kg::GameObject* c) {
         return content::IntroRoom(s, c, "Room", {1, 1, 1});
       },
       1242, 1500},
      {"loading",
       [](kg::Scene& s, kg::GameObject* c) {
         return content::LoadingRoom(s, c, "Room", {1, 1, 1});
       },
       1656, 1902},
  };
  const struct {
    int w, h, safeTop, safeBottom;
  } shapes[] = {{414, 736, 0, 0}, {390, 844, 47, 34}, {360, 800, 0, 0}, {768, 1024, 0, 0}};
  for (const auto& room : rooms) {
    SCOPED_TRACE(room.name);
    kg::Screen::SetShape(0, 0);
    kg::Runtime runtime;
    kg::GameObject* canvas = nullptr;
    kg::Image* built = nullptr;
    runtime.engine().RegisterScene(0, "Test", [&](kg::Scene& s) {
      canvas = content::MakeCanvas(s, "Canvas", 0);
      built = room.make(s, canvas);
    });
    runtime.engine().LoadSceneNow(0);
    ASSERT_TRUE(built);
    kg::GameObject* picture = built->gameObject()->FindChild("Room")->FindChild("Picture");
    ASSERT_TRUE(picture);
    for (const auto& shape : shapes) {
      SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
      kg::Screen::SetShape(shape.w, shape.h, shape.safeTop, shape.safeBottom);
      runtime.Frame(1.0 / 60);
      const float w = kg::Screen::width(), h = kg::Screen::height();
      const auto wall = runtime.events().ScreenRectOf(built->gameObject());
      const auto pic = runtime.events().ScreenRectOf(picture);
      ASSERT_TRUE(wall && pic);
      // The wall covers the whole screen, notch and home bar included.
      EXPECT_FLOAT_EQ(wall->xMin(), 0);
      EXPECT_FLOAT_EQ(wall->yMin(), 0);
      EXPECT_FLOAT_EQ(wall->width, w);
      EXPECT_FLOAT_EQ(wall->height, h);
      // The picture at its own size, in the middle: its windows are not stretched.
      EXPECT_FLOAT_EQ(pic->width, room.pictureWidth);
      EXPECT_FLOAT_EQ(pic->height, 2208);
      EXPECT_FLOAT_EQ(pic->xMin() + pic->width / 2, w / 2);
      EXPECT_FLOAT_EQ(pic->yMin() + pic->height / 2, h / 2);
      // The lowest colour runs from the picture's own line to below the screen and across it.
      bool floorReachesTheEdges = false;
      for (kg::GameObject* o : picture->parent()->children()) {
        const auto f = o == picture ? std::nullopt : runtime.events().ScreenRectOf(o);
        if (f && std::abs(f->yMax() - (pic->yMax() - room.floorTop)) < 0.01f)
          floorReachesTheEdges = f->xMin() <= 0 && f->xMax() >= w && f->yMin() <= 0;
      }
      EXPECT_TRUE(floorReachesTheEdges);
    }
  }
}

}  // namespace
