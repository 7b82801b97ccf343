// The character sheet: every figure the game draws, posed by the game's own clips, on one
// picture, so a change to the rig, a look or a clip shows at a glance. Rows, top to bottom:
//   1  the ten clients in guard (their look table, the first is the intro's hero)
//   2  the eight opponents in guard, and the hero and the rival big
//   3  every workout at mid-repetition
//   4  the trainee at the four steps of muscle definition, small and big
//   5  every blow at its impact, the gold dot where its hit effect appears
//   6  the hits taken, the knock-out's fall and the ground, the win and the loss
#include "tools/gallery/CharacterSheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/Clients.h"
#include "content/FigureClips.h"
#include "host/draw/FigurePainter.h"
#include "host/sdl/Screenshot.h"
#include "host/sdl/SdlCanvas.h"
#include "host/sdl/SdlSpriteCache.h"
#include "platform/scene/Figure.h"

namespace gallery {

namespace {

constexpr int kCellW = 190, kCellH = 250, kColumns = 10, kRows = 6;
constexpr float kFigurePx = 190;

const kg::AnimationClip& Find(const std::vector<content::TriggeredClip>& clips,
                              const std::string& name) {
  for (const content::TriggeredClip& c : clips)
    if (c.clip.name == name) return c.clip;
  throw std::invalid_argument("character sheet: no clip named " + name);
}

content::RigPose At(const kg::AnimationClip& clip, float time) {
  return content::RigPose::Read([&](std::string_view name) -> std::optional<float> {
    for (const kg::AnimationCurve& c : clip.curves)
      if (c.property == name) return c.Evaluate(time);
    return std::nullopt;
  });
}

}  // namespace

kg::host::SurfacePtr DrawCharacterSheet() {
  kg::host::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kCellW * kColumns, kCellH * kRows,
                                                              32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) throw std::runtime_error(std::string("SDL_CreateRGBSurface: ") + SDL_GetError());
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(
      SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
  SDL_Renderer* r = renderer.get();
  if (!r) throw std::runtime_error(std::string("SDL_CreateSoftwareRenderer: ") + SDL_GetError());
  SDL_SetRenderDrawColor(r, 250, 238, 214, 255);
  SDL_RenderClear(r);
  kg::host::SdlCanvas painter(r, {0, 0, 1}, surface.get());
  kg::host::SdlSpriteCache sprites(r);
  kg::host::FigurePainter figures(painter, sprites);

  // Each cell: a panel, a floor line, the figure with its feet on it.
  auto cell = [&](int col, int row, const kg::Figure& f, const content::RigPose& pose,
                  const kg::Vector2* mark = nullptr, const content::RigPose* trail = nullptr) {
    const float x0 = static_cast<float>(col * kCellW), y0 = static_cast<float>(row * kCellH);
    const kg::host::PointPx panel[4] = {{x0 + 6, y0 + 6},
                                        {x0 + kCellW - 6, y0 + 6},
                                        {x0 + kCellW - 6, y0 + kCellH - 6},
                                        {x0 + 6, y0 + kCellH - 6}};
    painter.FillPolygonPx(
        panel, row % 2 ? kg::Color{0.85f, 0.9f, 0.97f, 1} : kg::Color{0.97f, 0.93f, 0.84f, 1});
    const kg::host::PointPx feet{x0 + kCellW * 0.5f - f.facing * 18, y0 + kCellH - 26};
    const kg::host::PointPx floor[4] = {{x0 + 6, feet.y},
                                        {x0 + kCellW - 6, feet.y},
                                        {x0 + kCellW - 6, feet.y + 3},
                                        {x0 + 6, feet.y + 3}};
    painter.FillPolygonPx(floor, {0.7f, 0.66f, 0.6f, 1});
    const float h = kFigurePx * (f.build > 1.2f ? 0.95f : 0.8f);
    figures.DrawAt(f, pose, feet, h, 0.5, trail);
    if (mark) {
      const kg::host::PointPx at{feet.x + mark->x * f.facing * h / content::kAimHeight,
                                 feet.y - mark->y * h / content::kAimHeight};
      painter.FillCirclePx(at, 6, {0.16f, 0.14f, 0.22f, 1});
      painter.FillCirclePx(at, 4, {1, 0.78f, 0.18f, 1});
    }
  };

  const auto fight = content::FighterClips(true);
  const auto gym = content::WorkoutClips();
  const content::RigPose guard = At(Find(fight, "Idle"), 0);
  auto fighter = [](const content::FighterLook& look, float facing, float build = 1) {
    kg::Figure f;
    f.view = kg::FigureView::Side;
    f.facing = facing;
    f.build = build;
    f.definition = 1;
    content::Dress(f, look);
    return f;
  };

  for (int i = 0; i < 10; ++i) cell(i, 0, fighter(content::ClientLook(i), 1), guard);
  for (int i = 0; i < 8; ++i) cell(i, 1, fighter(content::OpponentLook(i), -1), guard);
  cell(8, 1, fighter(content::ClientLook(0), 1, 1.5f), guard);
  cell(9, 1, fighter(content::OpponentLook(0), -1, 1.5f), guard);

  kg::Figure trainee;
  content::Dress(trainee, content::ClientLook(0));
  trainee.gloves = kg::Color::clear();
  int col = 0;
  for (const content::TriggeredClip& c : gym) {
    if (c.clip.name == "Idle") continue;
    // Mid-repetition; the lunge works one leg and then the other, so its first deep bend.
    cell(col++, 2, trainee, At(c.clip, c.clip.name == "Lunge" ? 0.75f : 1.5f));
  }
  // Muscle definition in its steps, small and then big (the game's own size rule).
  col = 0;
  for (float build : {1.0f, 1.5f})
    for (int level = 0; level < 4; ++level) {
      trainee.build = build;
      trainee.definition = level;
      cell(col++, 3, trainee, At(Find(gym, "Idle"), 1));
    }

  const kg::Figure hero = fighter(content::ClientLook(0), 1);
  col = 0;
  // With the pose a moment before, as the game draws it: a fast blow leaves its smear.
  for (const content::BlowTarget& t : content::kBlowTargets) {
    const kg::AnimationClip& clip = Find(fight, t.clip);
    const float impact = content::ImpactTime(t.clip);
    const content::RigPose before = At(clip, impact - 0.08f);
    cell(col++, 4, hero, At(clip, impact), &t.point, &before);
  }

  const struct {
    const char* clip;
    float time;
  } moments[] = {{"GetHitHeadLeft", 0.08f}, {"GetHitHeadRight", 0.08f},
                 {"GetHitStomach", 0.08f},  {"KnockHead", 0.15f},
                 {"KnockHead", 0.35f},      {"KnockHead", 0.62f},
                 {"KnockedOut", 0},         {"Win", 0.6f},
                 {"WinResult", 0.5f},       {"LoseResult", 1}};
  col = 0;
  for (const auto& m : moments) cell(col++, 5, hero, At(Find(fight, m.clip), m.time));

  SDL_RenderFlush(r);
  return surface;
}

void WriteCharacterSheet(const std::string& file) {
  kg::host::SurfacePtr sheet = DrawCharacterSheet();
  if (IMG_SavePNG(sheet.get(), file.c_str()) != 0)
    throw std::runtime_error(file + ": cannot write it (" + IMG_GetError() + ")");
}

}  // namespace gallery
