#pragma once
// Draws particles (ParticleEmitter) in the world and on interface elements, and figures that
// stand on an interface element (a fighter on a card). The world painter hands it world
// emitters in its draw order; the interface painter hands it each component of a shown element,
// and it draws the ones it knows.
//
// A particle's shape is drawn around its centre with its current colour and size: see
// ParticleShape. Sizes are diameters; a world particle's is measured in the camera's plane.
#include <vector>

#include "host/draw/Canvas.h"
#include "host/draw/FigurePainter.h"

namespace kg {
class Component;
class ParticleEmitter;
struct Particle;
}  // namespace kg

namespace kg::host {

class Projection;

class EffectPainter {
 public:
  EffectPainter(Canvas& painter, SpriteCache& sprites)
      : painter_(painter), figures_(painter, sprites) {}
  void DrawWorld(const Projection& view, const ParticleEmitter& emitter);
  // Draws `c` when it is a ParticleEmitter or a Figure on the element at `rect` (reference
  // space); false when it is neither.
  bool DrawOnElement(const Component& c, const Rect& rect);

 private:
  // `px` the centre, `radius` half the diameter and `unitPx` target pixels per unit of the
  // emitter's plane (for a spark's streak).
  void DrawParticle(const ParticleEmitter& e, const Particle& p, PointPx px, float radius,
                    float unitPx);
  void Star(PointPx c, float radius, float angle, int points, float inner, Color color);
  Canvas& painter_;
  FigurePainter figures_;
  std::vector<PointPx> points_;
};

}  // namespace kg::host
