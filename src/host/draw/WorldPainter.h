#pragma once
// Draws the world through the scene's main camera: every WorldShape and Figure on an active
// object, projected with the camera's own position, rotation and field of view, so the
// camera's turns, shakes and moves show as the game makes them. Particle emitters on world
// objects draw with them (EffectPainter). Shapes are sorted by their `order`, then far before
// near; geometry behind the camera's near plane is cut away.
//
// A camera-facing shape whose own object has an Animator is moved by its clip's curves, so a
// prop can bob, spin or pulse as scene data: "shape.x" and "shape.y" (offset, world units),
// "shape.rotation" (degrees, counter-clockwise on screen) and "shape.scale" (1: as sized).
#include <vector>

#include "host/draw/Canvas.h"
#include "host/draw/EffectPainter.h"
#include "host/draw/FigurePainter.h"
#include "host/draw/SpriteCache.h"
#include "platform/base/Math.h"

namespace kg {
class Camera;
class Component;
class Engine;
class WorldShape;
}  // namespace kg

namespace kg::host {

// A camera's view as plain numbers: camera-space points and their projection.
class Projection {
 public:
  explicit Projection(const Camera& camera);
  // World point into camera space (x right, y up, z along the view).
  Vector3 ToCamera(Vector3 world) const;
  // Camera-space point (z >= nearZ) to a reference-screen point.
  Vector2 ToScreen(Vector3 cam) const;
  Vector3 right() const { return right_; }
  Vector3 up() const { return up_; }
  float nearZ() const { return nearZ_; }

 private:
  Vector3 position_;
  Quaternion inverse_;
  Vector3 right_, up_;
  bool orthographic_;
  float tanHalf_, orthoSize_, nearZ_;
};

class WorldPainter {
 public:
  WorldPainter(Canvas& painter, SpriteCache& sprites);
  // Fills the picture with the backdrop colour, then draws the world. Without a main camera
  // only the backdrop shows.
  void Draw(const Engine& engine);

  static constexpr Color kBackdrop{0.99f, 0.91f, 0.76f, 1};

 private:
  void DrawShape(const Projection& view, const WorldShape& shape);
  Canvas& painter_;
  SpriteCache& sprites_;
  FigurePainter figures_;
  EffectPainter effects_;
  std::vector<Vector2> outline_;
  std::vector<Vector3> cam_;
  std::vector<Vector3> clipped_;
  std::vector<PointPx> px_;
};

}  // namespace kg::host
