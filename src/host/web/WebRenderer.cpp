/*
 * Paints a frame back to front: the world, the interface, then a showing ad over both. They share
 * one WebCanvas made for the frame, while the layer record and the picture caches last between
 * frames.
 */
#include "host/web/WebRenderer.h"

#include "host/draw/AdOverlay.h"
#include "host/draw/InterfacePainter.h"
#include "host/draw/WorldPainter.h"
#include "host/web/PageCanvas.h"
#include "platform/sdk/Services.h"
#include "platform/ui/EventSystem.h"

namespace kg::host {

void WebRenderer::Draw(const Engine& engine, int width, int height) {
  viewport_ = Viewport::Fit(width, height);
  // Bars only where the canvas leaves room; the world's backdrop covers the rest.
  const bool bars = viewport_.x >= 0.5f || viewport_.y >= 0.5f;
  kg_canvas_begin(kLetterbox.r, kLetterbox.g, kLetterbox.b, bars ? 1 : 0);
  WebCanvas painter(viewport_, &layer_);
  WorldPainter world(painter, sprites_);
  world.Draw(engine);
  InterfacePainter ui(painter, sprites_, texts_);
  if (const EventSystem* events = EventSystem::Current()) ui.Draw(*events);
  if (Services::Ads().IsShowing()) AdOverlay::Draw(painter, ui);
  painter.ClearClip();
  kg_canvas_end();
  // After all drawing, because eviction frees page pictures that the painters could still be
  // using.
  sprites_.EndFrame();
  texts_.EndFrame();
}

}  // namespace kg::host
