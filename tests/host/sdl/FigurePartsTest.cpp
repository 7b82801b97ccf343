// [FigureParts] the figures' part pictures: every file the painter draws exists, parses, has a
// picture and the box the painter places it by; each part is rasterised once for a figure that
// breathes and sways at one size; a turned picture lands where the renderer would put it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "PictureSupport.h"
#include "host/draw/FigurePainter.h"
#include "host/draw/FigureParts.h"
#include "host/sdl/AssetPaths.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlCanvas.h"
#include "host/sdl/SdlSpriteCache.h"
#include "platform/scene/Figure.h"

namespace {

using kg::host::FigurePiece;
using kg::host::FigurePieces;

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file's viewBox as four numbers; empty when it has none.
std::vector<float> ViewBox(const std::string& svg) {
  const auto at = svg.find("viewBox=\"");
  if (at == std::string::npos) return {};
  std::istringstream in(svg.substr(at + 9, svg.find('"', at + 9) - at - 9));
  std::vector<float> v;
  for (float x; in >> x;) v.push_back(x);
  return v;
}

// Pixels with any alpha in the file rasterised at `w` x `h`; -1 when it does not parse.
int Opaque(const std::filesystem::path& file, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) return -1;
  kg::host::SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  if (!s) return -1;
  kg::host::SurfacePtr argb(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  int n = 0;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      n += (static_cast<const uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] >> 24) > 0;
  return n;
}

TEST(FigureParts, EveryPieceHasItsFilesWithTheBoxThePainterPlacesThemBy) {
  ASSERT_FALSE(kg::host::AssetRoot().empty());
  ASSERT_GT(FigurePieces().size(), 50u);
  for (const FigurePiece& p : FigurePieces()) {
    ASSERT_FALSE(p.ink.empty()) << p.key;
    for (const std::string& name : {p.fill, p.ink}) {
      if (name.empty()) continue;
      SCOPED_TRACE(name);
      const auto file = kg::host::AssetRoot() / "sprites" / (name + ".svg");
      ASSERT_TRUE(std::filesystem::is_regular_file(file));
      const std::vector<float> box = ViewBox(Slurp(file));
      ASSERT_EQ(box.size(), 4u);
      EXPECT_FLOAT_EQ(box[0], p.box.x);
      EXPECT_FLOAT_EQ(box[1], p.box.y);
      EXPECT_FLOAT_EQ(box[2], p.box.w);
      EXPECT_FLOAT_EQ(box[3], p.box.h);
      const int w = static_cast<int>(p.box.w / 2), h = static_cast<int>(p.box.h / 2);
      // Some of it drawn, and not a full rectangle: a shape in its box.
      const int opaque = Opaque(file, w, h);
      EXPECT_GT(opaque, 0) << "parses and draws something";
      EXPECT_LT(opaque, w * h) << "is a shape, not its whole box";
    }
  }
}

// A sprite cache that draws nothing and notes each name asked for and each picture it made.
class RecordingSprites final : public kg::host::SpriteCache {
 public:
  kg::host::SpriteLook Look(const std::string&) override { return {}; }
  const kg::host::Picture* Texture(const std::string& name, float, float, kg::Color) override {
    asked.insert(name);
    return nullptr;
  }
  kg::Color DrawTint(kg::Color tint) const override { return tint; }
  const kg::host::Picture* Layered(const std::string& name, kg::Color, const std::string& overlay,
                                   float, float) override {
    asked.insert(name);
    if (!overlay.empty()) asked.insert(overlay);
    return nullptr;
  }
  void EndFrame() override {}
  size_t textureCount() const override { return 0; }
  std::set<std::string> asked;
};

TEST(FigureParts, TheLooksAndMomentsOfTheGameAskForEveryPieceAndOnlyKnownOnes) {
  // Every hair style, face, expression, definition step, shirt or bare chest, gloves or fists,
  // headband, front and side facing either way, the blink: together they name every file.
  std::set<std::string> known;
  for (const FigurePiece& p : FigurePieces())
    for (const std::string& name : {p.fill, p.ink})
      if (!name.empty()) known.insert(name);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  RecordingSprites sprites;
  {
    kg::host::SdlCanvas canvas(r, {0, 0, 1});
    kg::host::FigurePainter painter(canvas, sprites);
    for (int look = 0; look < 80; ++look) {
      kg::Figure f;
      f.facing = look < 40 ? 1.0f : -1.0f;
      f.hairStyle = look % 5;
      f.face = (look / 2) % 4;
      f.definition = (look / 2) % 4;
      f.view = look % 2 ? kg::FigureView::Side : kg::FigureView::Front;
      if (look % 3 == 0) f.gloves = {0.9f, 0.1f, 0.1f, 1};
      if (look % 7 == 0) f.top = {0.2f, 0.4f, 0.9f, 1};
      if (look % 5 == 1) f.headband = {0.9f, 0.2f, 0.2f, 1};
      for (int face = 0; face < 6; ++face) {
        kg::host::FigurePose pose;
        pose.face = face;
        // A moment inside the blink and one outside it.
        for (double at : {0.0, 1.0}) {
          const double blinkStart = std::fmod(-f.build * 1.3, 3.7 + 0.3 * (f.order & 3));
          painter.DrawAt(f, pose, {32, 60}, 50, at + blinkStart + 3.7 + 0.01);
        }
      }
    }
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
  for (const std::string& name : sprites.asked) EXPECT_TRUE(known.count(name)) << name;
  for (const std::string& name : known) EXPECT_TRUE(sprites.asked.count(name)) << "unused " << name;
}

TEST(FigureParts, ABreathingSwayingFigureAtOneSizeRasterisesEachPartOnce) {
  kg::host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 400, 500, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
  size_t afterFirst = 0, afterAll = 0;
  {
    kg::host::SdlCanvas canvas(r, {0, 0, 1}, s.get());
    kg::host::SdlSpriteCache sprites(r);
    kg::host::FigurePainter painter(canvas, sprites);
    kg::Figure f;
    f.gloves = {0.9f, 0.1f, 0.1f, 1};
    f.headband = {0.9f, 0.2f, 0.2f, 1};
    kg::host::FigurePose pose, trail;
    for (int frame = 0; frame < 90; ++frame) {
      // Breathing, a guard that sways, a camera that eases in and out a little (the height
      // stays within one size step), as a figure standing in the gym.
      const float t = static_cast<float>(frame) / 60;
      pose.armR = 40 + 10 * std::sin(t * 5), pose.forearmR = 100 + 15 * std::sin(t * 3);
      pose.spine = 4 * std::sin(t * 2);
      trail = pose;
      trail.spine -= 2;
      const float height = 303 + 4 * std::sin(t * 7);
      painter.DrawAt(f, pose, {200, 470}, height, t, &trail, &trail);
      sprites.EndFrame();
      if (frame == 0) afterFirst = sprites.textureCount();
    }
    afterAll = sprites.textureCount();
  }
  SDL_DestroyRenderer(r);
  EXPECT_GT(afterFirst, 10u) << "the figure is drawn from part pictures";
  EXPECT_EQ(afterAll, afterFirst) << "no part was rasterised again for a later frame";
}

TEST(FigureParts, AZoomKeepsOnePictureOfEachPartNotOnePerSizeStep) {
  // A camera closing in from a whole figure to his chest, as a blow's close-up does: the parts
  // made at each size step replace those of the step before, and parts wholly off the picture
  // are not made at all.
  kg::host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
  size_t atStart = 0, most = 0;
  {
    kg::host::SdlCanvas canvas(r, kg::host::Viewport::Fit(540, 960), s.get());
    kg::host::SdlSpriteCache sprites(r);
    kg::host::FigurePainter painter(canvas, sprites);
    kg::Figure f;
    f.gloves = {0.9f, 0.1f, 0.1f, 1};
    const kg::host::FigurePose pose;
    for (int frame = 0; frame < 120; ++frame) {
      const float height = 400 * std::pow(6.0f, static_cast<float>(frame) / 119);
      // His chest stays at the picture's middle as he grows.
      painter.DrawAt(f, pose, {270, 480 + height * 0.3f}, height, 0.5);
      sprites.EndFrame();
      if (frame == 0) atStart = sprites.textureCount();
      most = std::max(most, sprites.textureCount());
    }
  }
  SDL_DestroyRenderer(r);
  ASSERT_GT(atStart, 10u);
  EXPECT_LE(most, atStart + 4) << "one picture of each part at a time, give or take a frame's";
}

TEST(FigureParts, TheSoftwareCanvasPutsATurnedPictureWhereTheRendererWould) {
  // A picture of four quarters (red, green / blue, white) on a turned, stretched quad, drawn by
  // the canvas itself into its target and by the renderer's triangles.
  constexpr int kSize = 200;
  static constexpr uint32_t quarters[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  auto draw = [](bool ownPixels) {
    kg::host::SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, 0xFF000000u);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
    SDL_Surface* tex = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        static_cast<uint32_t*>(tex->pixels)[y * tex->pitch / 4 + x] = quarters[(y / 4) * 2 + x / 4];
    {
      kg::host::SdlCanvas canvas(r, {0, 0, 1}, ownPixels ? s.get() : nullptr);
      kg::host::Picture p;
      p.texture = SDL_CreateTextureFromSurface(r, tex);
      if (ownPixels) {
        p.pixels = tex;
        p.opaque = kg::host::OpaqueBounds(tex);
      }
      SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
      const kg::host::PointPx corners[4] = {{60, 20}, {180, 80}, {130, 180}, {10, 120}};
      canvas.DrawTextureQuadPx(&p, corners, kg::Color::white());
      SDL_RenderFlush(r);
      SDL_DestroyTexture(p.texture);
    }
    SDL_FreeSurface(tex);
    SDL_DestroyRenderer(r);
    return s;
  };
  auto own = draw(true), renderer = draw(false);
  // The middle of each quarter, the centre of the edges (a pixel or two in), and outside.
  const struct {
    int x, y;
    uint32_t want;
  } cases[] = {{90, 60, 0xFFFF0000u},   {130, 85, 0xFF00FF00u}, {60, 110, 0xFF0000FFu},
               {105, 135, 0xFFFFFFFFu}, {20, 20, 0xFF000000u},  {180, 180, 0xFF000000u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    auto at = [&](SDL_Surface* s) {
      return static_cast<const uint32_t*>(s->pixels)[c.y * s->pitch / 4 + c.x] | 0xFF000000u;
    };
    EXPECT_EQ(at(renderer.get()), c.want) << "the renderer's own picture";
    EXPECT_EQ(at(own.get()), c.want);
  }
  // And every pixel of the canvas's own picture is the texel its centre maps back to: the
  // quarters meet on the quad's middle lines (the renderer's triangles put them a few pixels
  // off, so only the quarters' middles are compared with it above).
  const float ex = 120, ey = 60, fx = -50, fy = 100;  // TR - TL, BL - TL
  const float det = ex * fy - ey * fx;
  int wrong = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float px = static_cast<float>(x) + 0.5f - 60, py = static_cast<float>(y) + 0.5f - 20;
      const float a = (px * fy - py * fx) / det, b = (ex * py - ey * px) / det;
      auto near = [](float v, float at) { return std::fabs(v - at) < 0.015f; };
      if (near(a, 0) || near(a, 0.5f) || near(a, 1) || near(b, 0) || near(b, 0.5f) || near(b, 1))
        continue;  // on an edge: either side will do
      const bool in = a > 0 && a < 1 && b > 0 && b < 1;
      const uint32_t want = in ? quarters[(b < 0.5f ? 0 : 2) + (a < 0.5f ? 0 : 1)] : 0xFF000000u;
      wrong +=
          (static_cast<const uint32_t*>(own->pixels)[y * own->pitch / 4 + x] | 0xFF000000u) != want;
    }
  EXPECT_EQ(wrong, 0) << "pixels away from the edges showing another texel";
}

// Names each picture it hands out; a canvas beside it notes where each was laid.
class NamedSprites final : public kg::host::SpriteCache {
 public:
  kg::host::SpriteLook Look(const std::string&) override { return {}; }
  const kg::host::Picture* Texture(const std::string& name, float, float, kg::Color) override {
    return &pictures[name];
  }
  kg::Color DrawTint(kg::Color tint) const override { return tint; }
  const kg::host::Picture* Layered(const std::string& name, kg::Color, const std::string&, float,
                                   float) override {
    return &pictures[name];
  }
  void EndFrame() override {}
  size_t textureCount() const override { return pictures.size(); }
  std::string NameOf(const kg::host::Picture* p) const {
    for (const auto& [name, picture] : pictures)
      if (&picture == p) return name;
    return "";
  }
  std::map<std::string, kg::host::Picture> pictures;
};

class QuadCanvas final : public kg::host::Canvas {
 public:
  QuadCanvas() : Canvas({0, 0, 1}) {}
  void SetClip(const kg::Rect&) override {}
  void ClearClip() override {}
  void FillRect(const kg::Rect&, kg::Color) override {}
  void FillRoundedRect(const kg::Rect&, float, kg::Color) override {}
  void FillEllipse(kg::Vector2, float, float, kg::Color) override {}
  void FillPolygon(std::span<const kg::Vector2>, kg::Color) override {}
  void DrawTexture(const kg::host::Picture*, const kg::Rect&, kg::Color,
                   kg::host::UvRect) override {}
  void DrawTexturePolygon(const kg::host::Picture*, const kg::Rect&, std::span<const kg::Vector2>,
                          kg::Color) override {}
  void FillPolygonPx(std::span<const kg::host::PointPx>, kg::Color) override {}
  void FillCirclePx(kg::host::PointPx, float, kg::Color) override {}
  void FillCapsulePx(kg::host::PointPx, kg::host::PointPx, float, kg::Color) override {}
  void DrawTextureQuadPx(const kg::host::Picture* p, const kg::host::PointPx c[4],
                         kg::Color) override {
    // The angle of the picture's top edge, degrees.
    angles[p] = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x) * 180 / 3.14159265f;
  }
  std::map<const kg::host::Picture*, float> angles;
};

TEST(FigureParts, HairWithBodyLagsTheHeadsTurnWithinALimit) {
  // The hair's turn against the head's, drawn with the head turning from `before` to 0
  // degrees over the trail's moment.
  auto lag = [](int hairStyle, float before) {
    NamedSprites sprites;
    QuadCanvas canvas;
    kg::host::FigurePainter painter(canvas, sprites);
    kg::Figure f;
    f.hairStyle = hairStyle;
    kg::host::FigurePose now, trail;
    trail.head = before;
    painter.DrawAt(f, now, {200, 400}, 300, 1.0, &trail, &trail);
    float head = 0, hair = 0;
    for (const auto& [picture, angle] : canvas.angles) {
      const std::string name = sprites.NameOf(picture);
      if (name == "figure/head_front_fill") head = angle;
      if (name.starts_with("figure/hair") && name != "figure/hair2_front_fill") hair = angle;
    }
    return hair - head;
  };
  const struct {
    int style;
    float before, least, most;
  } cases[] = {
      {0, 0, -0.01f, 0.01f},  // still: the hair sits on the head
      {1, 20, 3, 9.01f},      // turned one way: the spikes trail behind
      {1, -20, -9.01f, -3},   // and the other
      {4, 60, 8.9f, 9.01f},   // a big turn: the lag has a limit
      {3, 20, 3, 9.01f},      // the mohawk's crest
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " turned " << c.before);
    const float got = lag(c.style, c.before);
    EXPECT_GE(got, c.least);
    EXPECT_LE(got, c.most);
  }
}

TEST(FigureParts, ALayeredPartIsItsFillInTheLookColourUnderItsInk) {
  kg::host::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
  {
    kg::host::SdlSpriteCache sprites(r);
    const kg::Color red{0.9f, 0.1f, 0.1f, 1};
    const kg::host::Picture* p =
        sprites.Layered("figure/glove_fill", red, "figure/glove_ink", 148, 148);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->pixels, nullptr) << "a software renderer's cache keeps the pixels";
    auto at = [&](int x, int y) {
      SDL_Color c;
      const uint32_t v =
          static_cast<const uint32_t*>(p->pixels->pixels)[y * p->pixels->pitch / 4 + x];
      c.a = static_cast<Uint8>(v >> 24), c.r = static_cast<Uint8>(v >> 16);
      c.g = static_cast<Uint8>(v >> 8), c.b = static_cast<Uint8>(v);
      return c;
    };
    // The box is -74 ... 74 round the glove's centre at 74, 74; its flesh 50 round it, the
    // outline 8 outside that.
    const struct {
      const char* what;
      int x, y;
      SDL_Color want;
    } cases[] = {{"lit middle: the look colour", 70, 74, {230, 26, 26, 255}},
                 {"outline: the ink", 74, 74 + 54, {42, 36, 56, 255}},
                 {"outside: clear", 2, 2, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      const SDL_Color got = at(c.x, c.y);
      EXPECT_NEAR(got.a, c.want.a, 8);
      if (c.want.a == 0) continue;
      EXPECT_NEAR(got.r, c.want.r, 14);
      EXPECT_NEAR(got.g, c.want.g, 14);
      EXPECT_NEAR(got.b, c.want.b, 14);
    }
    EXPECT_EQ(sprites.Layered("figure/no_such_fill", red, "figure/glove_ink", 148, 148), nullptr);
  }
  SDL_DestroyRenderer(r);
}

}  // namespace
