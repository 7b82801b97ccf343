#pragma once
// Interface pointer events. The event system sends them to the topmost element under the
// pointer that implements the handler (searching up the parents). For one tap: press, release,
// then click — the click only when the release is over the element that took the press.
#include "platform/base/Math.h"

namespace kg {

class GameObject;

struct PointerEventData {
  Vector2 position;                    // screen position, canvas units
  GameObject* pointerPress = nullptr;  // the element that took the press
  GameObject* pointerEnter = nullptr;  // the element the pointer is over
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};

}  // namespace kg
