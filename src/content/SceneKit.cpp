/*
 * Builds the pieces that scene builders assemble, each helper resting on a simpler one: MakeRect
 * makes a placed, sized element, MakeImage and MakeText put a widget on it, and MakeButton,
 * MakePopup and MakeScreenDimmer combine those. Most return the new component or object, so a
 * caller can nest further elements under it or pass it to Pin, Fill, Outlined, WithIcon or Wire,
 * which adjust what already exists. Positions and sizes are written for the 1242 x 2208 layout.
 */
#include "content/SceneKit.h"

#include <algorithm>

#include "ui/PopupView.h"
#include "ui/ScreenDimmer.h"

namespace content {

kg::GameObject* MakeObject(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                           kg::Vector3 pos) {
  kg::GameObject* o = s.CreateObject(name, parent);
  o->transform().SetLocalPosition(pos);
  return o;
}

kg::GameObject* MakeHidden(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                           kg::Vector3 pos) {
  kg::GameObject* o = MakeObject(s, name, parent, pos);
  o->SetActive(false);
  return o;
}

kg::GameObject* MakeCanvas(kg::Scene& s, const std::string& name, int sortingOrder) {
  kg::GameObject* o = s.CreateObject(name);
  o->AddComponent<kg::RectTransform>(kg::Vector2{1242, 2208});
  o->AddComponent<kg::Canvas>()->sortingOrder = sortingOrder;
  o->layer = 5;  // the interface layer
  // Laid out for the screen as it is, so what is anchored in it takes its place at once.
  kg::LayOut(o);
  return o;
}

kg::GameObject* MakeRect(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                         kg::Vector2 pos, kg::Vector2 size) {
  kg::GameObject* o = s.CreateObject(name, parent);
  o->transform().SetLocalPosition({pos.x, pos.y, 0});
  o->AddComponent<kg::RectTransform>(size);
  o->layer = 5;
  return o;
}

kg::Image* MakeImage(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 pos,
                     kg::Vector2 size, kg::Color color, const std::string& sprite) {
  auto* img = MakeRect(s, name, parent, pos, size)->AddComponent<kg::Image>();
  img->color = color;
  img->sprite = sprite;
  return img;
}

kg::Text* MakeText(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 pos,
                   kg::Vector2 size, const std::string& text, int fontSize, kg::Color color) {
  auto* t = MakeRect(s, name, parent, pos, size)->AddComponent<kg::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

kg::Text* Outlined(kg::Text* text) {
  auto* rim = text->gameObject()->AddComponent<kg::Outline>();
  rim->effectColor = palette::kInk;
  rim->effectDistance = {3, -3};
  return text;
}

// The image's raycast target is left as MakeImage made it, since the button needs it to catch
// taps. An empty `label` makes no "Text" child, and WithIcon reads that absence as a button with
// an icon alone.
kg::Button* MakeButton(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                       kg::Vector2 pos, kg::Vector2 size, kg::Color color, const std::string& label,
                       int fontSize) {
  kg::Image* img = MakeImage(s, name, parent, pos, size, color, "button");
  auto* b = img->gameObject()->AddComponent<kg::Button>();
  // Labels of controls are set in the display face, as titles and numbers are.
  if (!label.empty())
    MakeText(s, "Text", img->gameObject(), {0, 0}, size, label, fontSize, palette::kInk)->bold =
        true;
  return b;
}

// Call it after the label exists: the label is found by its child name "Text", and without a match
// the icon is centred. On a labelled 360 x 130 button the icon's side is 130 * 0.72 = 93.6 and its
// centre x is -180 + 46.8 + 14 = -119.2, which leaves 14 units at the left edge.
kg::Button* WithIcon(kg::Scene& s, kg::Button* b, const std::string& sprite) {
  kg::GameObject* go = b->gameObject();
  const kg::Vector2 size = go->GetComponent<kg::RectTransform>()->sizeDelta;
  const float side = std::min(size.x, size.y) * 0.72f;
  kg::GameObject* label = nullptr;
  for (kg::GameObject* c : go->children())
    if (c->name() == "Text") label = c;
  const float x = label ? -size.x / 2 + side / 2 + 14 : 0;
  // The icon lies over the button's image, so it must let taps through to it.
  MakeImage(s, "Icon", go, {x, 0}, {side, side}, kg::Color::white(), sprite)->raycastTarget = false;
  if (label) {
    // The label gives up the icon's strip and is centred in what remains. For the 360-wide button
    // `left` is 113.6, so the label is 236.4 wide around x = 56.8: it starts 11 units after the
    // icon and ends 5 short of the right edge.
    const float left = side + 20;
    label->transform().SetLocalPosition({left / 2, 0, 0});
    label->GetComponent<kg::RectTransform>()->sizeDelta = {size.x - left - 10, size.y};
  }
  return b;
}

kg::GameObject* Pin(kg::GameObject* element, kg::Anchor anchor) {
  return kg::SetAnchor(element, anchor);
}

kg::GameObject* Fill(kg::GameObject* element) {
  return kg::SetAnchor(element, kg::Anchor::Stretch, true);
}

Popup MakePopup(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 size,
                const std::string& title) {
  // Clear: the shared dimming layer darkens; the root only keeps taps off what lies below.
  kg::Image* root = Fill(MakeImage(s, name, parent, {0, 0}, {1242, 2208}, {0, 0, 0, 0}, ""));
  kg::Image* box =
      MakeImage(s, "Dialog", root->gameObject(), {0, 0}, size, palette::kCream, "popup_panel");
  // The title hangs from the box's top edge whatever the height: in a box 640 high its centre is
  // at 230, so its 110-high rect starts 35 units below the edge.
  MakeText(s, "Title", box->gameObject(), {0, size.y / 2 - 90}, {size.x - 80, 110}, title, 72,
           palette::kInk)
      ->bold = true;
  root->gameObject()->AddComponent<PopupView>()->dialog = box->gameObject();
  root->gameObject()->SetActive(false);
  return {root->gameObject(), box->gameObject()};
}

kg::GameObject* MakeScreenDimmer(kg::Scene& s, kg::GameObject* canvas) {
  kg::Image* dim = Fill(MakeImage(s, "Dimmer", canvas, {0, 0}, {1242, 2208}, {0, 0, 0, 0}, ""));
  dim->gameObject()->SetActive(false);
  // The component sits on an object of its own, so switching the layer off does not switch off the
  // component that drives it.
  s.CreateObject("ScreenDimmer")->AddComponent<ScreenDimmer>()->dim = dim;
  return dim->gameObject();
}

// `call` runs on later clicks, after the builder has returned, so it must capture locals by value,
// and objects it points to must still exist then.
kg::Button* Wire(kg::Button* b, std::string label, std::function<void()> call) {
  b->onClick.Add(std::move(label), std::move(call));
  return b;
}

}  // namespace content
