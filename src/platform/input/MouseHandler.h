#pragma once
// Pointer events on a world object: implemented by components on an object that carries a
// Collider. The event system casts the main camera's ray through the pointer when it is pressed
// and sends these to every active, enabled component of the nearest hit object that implements
// them. Interface elements over the object do not stop them; the game asks
// EventSystem::IsPointerOverGameObject() when that matters.
namespace kg {

class IMouseHandler {
 public:
  virtual ~IMouseHandler() = default;
  // The frame the pointer went down over this object's collider.
  virtual void OnMouseDown() {}
  // Every later frame while the press that began here is held, wherever the pointer is.
  virtual void OnMouseDrag() {}
  // The frame that press ends, wherever the pointer is.
  virtual void OnMouseUp() {}
  // Right after OnMouseUp, only when the release is over the collider that took the press.
  virtual void OnMouseUpAsButton() {}
};

}  // namespace kg
