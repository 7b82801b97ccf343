#pragma once
// A view into the world. It looks down its object's local +z with local +y up, from the
// object's world position and rotation; its picture fills the screen (the canvas, origin
// bottom-left). `fieldOfView` and `orthographicSize` are the view of a 9:16 screen; a taller
// screen shows the same width and more above and below, a wider one the same height and more at
// the sides, so nothing a 9:16 screen shows is ever cut.
#include "platform/base/FieldVisitor.h"
#include "platform/base/Ray.h"
#include "platform/scene/Component.h"

namespace kg {

class Camera : public Component {
  KG_COMPONENT(Camera)
 public:
  Camera() = default;
  Camera(const Camera&) = default;
  ~Camera() override;

  bool isMain = false;  // the scene's main camera (pointer rays start here)
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees, 0 < fov < 180 (perspective)
  float orthographicSize = 5;  // half the visible height in world units (orthographic)
  float nearClipPlane = 0.3f;  // > 0; rays start on this plane
  float farClipPlane = 1000;

  // The first enabled camera with `isMain` on an active object (first created wins), or null.
  static Camera* main();

  static float aspect();  // the screen's width over its height
  // Half the view's height: its tangent at unit depth (perspective), world units (orthographic).
  float TanHalfViewHeight() const;
  float OrthographicHalfHeight() const;
  // The ray through a screen point (canvas units), starting on the near plane.
  Ray ScreenPointToRay(Vector2 screen) const;
  // Screen position of a world point in canvas units; z is its depth in world units along
  // the view direction (0 or less: the point is beside or behind the camera and x, y are not
  // meaningful).
  Vector3 WorldToScreenPoint(Vector3 world) const;

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(FieldVisitor& v) override;
};

}  // namespace kg
