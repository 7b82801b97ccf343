#include "host/sdl/Renderer.h"

#include "host/draw/AdOverlay.h"
#include "host/draw/InterfacePainter.h"
#include "host/draw/WorldPainter.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/Services.h"
#include "platform/ui/EventSystem.h"

namespace kg::host {

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target), sprites_(renderer), texts_(renderer) {}

Renderer::~Renderer() = default;

void Renderer::Draw(const Engine& engine, int width, int height) {
  viewport_ = Viewport::Fit(width, height);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Bars only where the canvas leaves room; the world's backdrop covers the rest anyway, and a
  // full clear is a whole-screen fill for the software renderer.
  if (viewport_.x >= 0.5f || viewport_.y >= 0.5f) {
    const SDL_Color bars = ToSdl(kLetterbox);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);
  }

  SdlCanvas painter(renderer_, viewport_, target_, &room_);
  WorldPainter world(painter, sprites_);
  world.Draw(engine);
  InterfacePainter ui(painter, sprites_, texts_);
  if (const EventSystem* events = EventSystem::Current()) ui.Draw(*events);
  if (Services::Ads().IsShowing()) AdOverlay::Draw(painter, ui);
  SDL_RenderSetClipRect(renderer_, nullptr);
  sprites_.EndFrame();
  texts_.EndFrame();
}

}  // namespace kg::host
