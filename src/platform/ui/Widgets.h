#pragma once
// The interface widgets: plain components holding what a host draws and what the event system
// hits. Hosts only draw what these hold.
#include <span>
#include <string>

#include "platform/base/Event.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Math.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Component.h"

namespace kg {

// Root of an interface tree; it covers the whole screen (Screen's size, 1242 x 2208 units on
// a 9:16 one), its children placed from the screen's centre.
class Canvas : public Component {
  KG_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;  // higher draws on top of lower
  void Inspect(FieldVisitor& v) override { v.Field("sortingOrder", sortingOrder); }
  // Enabled canvases on objects active in the hierarchy, in no particular order: the draw list
  // starts from these instead of searching every object for canvases.
  static std::span<Canvas* const> Enabled();
  ~Canvas() override;
  void OnEnable() override;
  void OnDisable() override;
};

// Something drawn: an image or a text. `raycastTarget` makes it catch the pointer.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  KG_COMPONENT(Image)
 public:
  std::string sprite;  // sprite name (assets/sprites/NAME.svg or a drawn shape); may be empty
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  // 0..1, used when type is Filled
  void Inspect(FieldVisitor& v) override;
};

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };

class Text : public Graphic {
  KG_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }
  std::string text;
  // The whole line `text` is being revealed from, empty when none: while `text` is a prefix
  // of it, the text is set (size, lines) as the whole line and only its shown part is drawn,
  // so a word never starts on one line and jumps to the next as its last letters arrive.
  std::string layoutText;
  int fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  // What the text is set as: the whole line while `text` is a prefix of it, else `text`.
  const std::string& fittedText() const {
    return !layoutText.empty() && layoutText.starts_with(text) ? layoutText : text;
  }
  void Inspect(FieldVisitor& v) override;
};

// An outline around the text or image of the same object.
class Outline : public Component {
  KG_COMPONENT(Outline)
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{2, -2};
  void Inspect(FieldVisitor& v) override {
    v.Field("effectColor", effectColor);
    v.Field("effectDistance", effectDistance);
  }
};

// A pressable control. Its graphic is the Image on the same object. Clicks reach `onClick`
// only while `interactable`.
class Button : public Component, public IPointerClickHandler {
  KG_COMPONENT(Button)
 public:
  bool interactable = true;
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  void Inspect(FieldVisitor& v) override { v.Field("interactable", interactable); }
};

// An on/off switch; a click flips `isOn` and reports the new value.
class Toggle : public Component, public IPointerClickHandler {
  KG_COMPONENT(Toggle)
 public:
  bool isOn = true;
  bool interactable = true;
  Event<bool> onValueChanged;
  void SetIsOn(bool on);  // reports only a change
  void OnPointerClick(PointerEventData& e) override;
  void Inspect(FieldVisitor& v) override {
    v.Field("isOn", isOn);
    v.Field("interactable", interactable);
  }
};

// What drags a scroll view, a component on the ScrollRect's object: whether the press now
// ending moved the list rather than tapped it. The controls inside then do not click, so a
// finger that drags the list from a card does not also choose the card.
class IScrollDrag {
 public:
  virtual ~IScrollDrag() = default;
  virtual bool PressIsDrag() const = 0;
};

// A horizontally scrolling list: `content` moves under the viewport (this object's rect,
// which clips). Normalised position 0 shows the content's left end, 1 its right end.
class ScrollRect : public Component {
  KG_COMPONENT(ScrollRect)
 public:
  GameObject* content = nullptr;
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float p);
  // The content's local x at its left end (the most it may be moved right) and at its right end;
  // equal when the content fits the viewport.
  float LeftEndX() const;
  float RightEndX() const;
  // Whether `element` sits in a scroll view whose press now ending is a drag.
  static bool InDrag(const GameObject* element);
  void Inspect(FieldVisitor& v) override;
};

}  // namespace kg
