// The arena kept as a layer: mid-match the window puts back the hall, the ring's canvas and the
// resting crowd instead of drawing them, and what it shows is what drawing them shows
// (RoomLayerTest compares the pixels).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <span>

#include "host/draw/WorldPainter.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlCanvas.h"
#include "host/sdl/SdlSpriteCache.h"
#include "platform/store/Prefs.h"
#include "support/HeadlessGame.h"

namespace {

using kg::host::Canvas;

// Draws on `to`, counting its drawing calls and whether `to` put back its layer.
class CountingCanvas final : public Canvas {
 public:
  explicit CountingCanvas(Canvas& to) : Canvas(to.viewport()), to_(to) {}
  int putBack = 0, drawn = 0;
  int calls = 0;  // drawing calls, the layer's own included when it is drawn

  void SetClip(const kg::Rect& clip) override { to_.SetClip(clip); }
  void ClearClip() override { to_.ClearClip(); }
  void FillRect(const kg::Rect& r, kg::Color c) override {
    ++calls;
    to_.FillRect(r, c);
  }
  void FillRoundedRect(const kg::Rect& r, float radius, kg::Color c) override {
    ++calls;
    to_.FillRoundedRect(r, radius, c);
  }
  void FillEllipse(kg::Vector2 center, float rx, float ry, kg::Color c) override {
    ++calls;
    to_.FillEllipse(center, rx, ry, c);
  }
  void FillPolygon(std::span<const kg::Vector2> points, kg::Color c) override {
    ++calls;
    to_.FillPolygon(points, c);
  }
  void DrawTexture(const kg::host::Picture* p, const kg::Rect& r, kg::Color tint,
                   kg::host::UvRect uv) override {
    ++calls;
    to_.DrawTexture(p, r, tint, uv);
  }
  void DrawTexturePolygon(const kg::host::Picture* p, const kg::Rect& r,
                          std::span<const kg::Vector2> points, kg::Color tint) override {
    ++calls;
    to_.DrawTexturePolygon(p, r, points, tint);
  }
  void FillPolygonPx(std::span<const kg::host::PointPx> points, kg::Color c) override {
    ++calls;
    to_.FillPolygonPx(points, c);
  }
  void FillCirclePx(kg::host::PointPx center, float radius, kg::Color c) override {
    ++calls;
    to_.FillCirclePx(center, radius, c);
  }
  void FillCapsulePx(kg::host::PointPx a, kg::host::PointPx b, float radius, kg::Color c) override {
    ++calls;
    to_.FillCapsulePx(a, b, radius, c);
  }
  void DrawTextureQuadPx(const kg::host::Picture* p, const kg::host::PointPx corners[4],
                         kg::Color tint) override {
    ++calls;
    to_.DrawTextureQuadPx(p, corners, tint);
  }
  bool BeginLayer(uint64_t key) override {
    const bool draw = to_.BeginLayer(key);
    (draw ? drawn : putBack) += 1;
    return draw;
  }
  void EndLayer() override { to_.EndLayer(); }

 private:
  Canvas& to_;
};

TEST(ArenaLayer, MidMatchTheHallTheCanvasAndTheRestingCrowdArePutBackBetweenBlows) {
  kg::test::HeadlessGame game(
      [] {
        kg::Prefs::SetInt("justNew", 1);
        kg::Prefs::SetInt("tutorialStep", 99);
      },
      3);
  game.StartMatch();
  kg::host::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGB888));
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
  {
    kg::host::SdlSpriteCache sprites(sdl);
    kg::host::SdlLayer layer;
    int putBack = 0, frames = 0, mostWhole = 0, fewestPutBack = 1 << 30;
    for (int i = 0; i < 240; ++i) {
      game.FightFrame();
      kg::host::SdlCanvas window(sdl, kg::host::Viewport::Fit(270, 480), surface.get(), &layer);
      CountingCanvas counting(window);
      kg::host::WorldPainter(counting, sprites).Draw(game.session().engine());
      sprites.EndFrame();
      ++frames;
      if (counting.putBack) {
        ++putBack;
        fewestPutBack = std::min(fewestPutBack, counting.calls);
      } else {
        mostWhole = std::max(mostWhole, counting.calls);
      }
    }
    ASSERT_TRUE(game.Fighting());
    // Blows shake the camera (a new view each frame, drawn whole) and a key is kept only the
    // second time it comes; between them the layer holds.
    EXPECT_GT(putBack, frames / 5) << putBack << " of " << frames << " frames put back";
    // What is left to draw over it is the fighters, the ropes and whoever in the crowd moves:
    // the hall, the canvas and the resting crowd are in the layer.
    EXPECT_LT(fewestPutBack * 2, mostWhole)
        << "put back, a frame still drew " << fewestPutBack << " things of " << mostWhole;
  }
  SDL_DestroyRenderer(sdl);
}

}  // namespace
