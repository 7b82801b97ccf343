#pragma once
// Turns the frame's pointer state (kg::Input, as the host reported it) into events:
//
//   interface  the topmost shown element under the pointer that catches it (a Graphic with
//              `raycastTarget`) gets enter/exit as the hovered element changes, down on press,
//              up on release (to the element that took the press) and click when the release
//              is over the element that took the press. Each event goes to the first object from
//              the hit element up its parents with an active, enabled component implementing the
//              handler, and to every such component of that object in the order they were added.
//   world      on press, the main camera's ray through the pointer picks the nearest collider of
//              any layer; its object's IMouseHandler components get OnMouseDown, OnMouseDrag
//              every later frame while held, OnMouseUp on release and OnMouseUpAsButton when the
//              release is over the same collider. Interface elements do not block this.
//
// Draw order: root canvases by `sortingOrder` (equal orders in creation order), then each
// canvas's hierarchy depth-first, parents before children and siblings in order; later draws
// on top. A canvas below another canvas is drawn as part of its parent's hierarchy. A root
// canvas covers the whole screen; every other element's rect is its RectTransform `sizeDelta`
// times the lossy scale, centred on its world position relative to its canvas (element rotation
// is not applied). A ScrollRect clips everything below it to its own rect.
//
// It is a frame step of the Input phase, so handlers and the game's Update see a press in the
// same frame. Only one exists at a time; Current() reaches it.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Rect.h"
#include "platform/scene/Engine.h"

namespace kg {

class GameObject;

// One shown element of the draw list.
struct DrawItem {
  GameObject* element = nullptr;
  Rect rect;  // unclipped screen rect
  Rect clip;  // the part of the screen it may draw into (the screen, or a scroll view's rect)
};

class EventSystem : public FrameStep {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // May be null: hosts and tests make one beside the engine.
  static EventSystem* Current();

  // Whether the pointer is over an interface element that catches it, as of now (not as of the
  // start of the frame, so a popup opened by an earlier handler already counts).
  bool IsPointerOverGameObject() const;

  // The screen rect of an interface element (an object with a RectTransform below a canvas, or
  // the canvas itself), whether or not it is shown; null for anything else.
  std::optional<Rect> ScreenRectOf(const GameObject* element) const;
  // The element that would take a press at `screen`, or null.
  GameObject* TopmostAt(Vector2 screen) const;
  // Active in the hierarchy, on an enabled canvas, with a rect that is not empty and not
  // clipped away (off screen or outside its scroll view).
  bool IsShown(const GameObject* element) const;
  // Every shown element in draw order, bottom first. The list is built afresh for each call.
  void ForEachDrawn(const std::function<void(const DrawItem&)>& visit) const;

  // The element the pointer is over and the one holding the current press (null when none).
  GameObject* pressed() const { return pressed_; }

  void Step() override;
  void OnObjectDestroyed(GameObject* go) override;

 private:
  void InterfaceEvents(Vector2 pointer, bool down, bool up);
  void WorldEvents(Vector2 pointer, bool down, bool up);
  void ReleaseInterface(Vector2 pointer, bool overSameElement);
  // The collider under `screen` along the main camera's ray, or null.
  class Collider* WorldHit(Vector2 screen);

  Engine& engine_;
  uint64_t generation_;
  // Reused by every draw-list query (see DrawList); never hold a reference across a query.
  mutable std::vector<const class Canvas*> canvasBuffer_;
  mutable std::vector<DrawItem> drawBuffer_;
  GameObject* hovered_ = nullptr;
  GameObject* pressed_ = nullptr;
  GameObject* pressClickTarget_ = nullptr;  // the object whose click handlers a click would reach
  GameObject* mouseTarget_ = nullptr;       // object of the collider that took the world press
  uint64_t mouseCollider_ = 0;              // sequence of that collider (0: no world press)
  bool warnedNoCamera_ = false;
};

}  // namespace kg
