#pragma once
// Small helpers the scene builders share: interface elements with a rect, an image or a text,
// placed in canvas units (centre relative to the parent's centre, y up).
#include <functional>
#include <string>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace content {

// A world object (no rect) at `pos`, local to `parent` (null: the scene root).
kg::GameObject* MakeObject(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                           kg::Vector3 pos = {});
// The same, switched off until the game shows it.
kg::GameObject* MakeHidden(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                           kg::Vector3 pos = {});

// A canvas root at the screen's centre, covering the whole screen (1242 x 2208 units on a 9:16
// one; the builders place everything for that size and anchor what must keep to an edge).
kg::GameObject* MakeCanvas(kg::Scene& s, const std::string& name, int sortingOrder = 0);
// An element with a rect of `size` at `pos`.
kg::GameObject* MakeRect(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                         kg::Vector2 pos, kg::Vector2 size);
// An element with an image.
kg::Image* MakeImage(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 pos,
                     kg::Vector2 size, kg::Color color, const std::string& sprite = "");
// An element with a text (it does not catch the pointer).
kg::Text* MakeText(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 pos,
                   kg::Vector2 size, const std::string& text, int fontSize,
                   kg::Color color = kg::Color::white());
// The text with a dark outline of its own: for text laid straight over the gym or the arena,
// whose pictures are too busy or too light to read a text on.
kg::Text* Outlined(kg::Text* text);
// A button: an image that catches the pointer, a Button, and a label child named "Text".
kg::Button* MakeButton(kg::Scene& s, const std::string& name, kg::GameObject* parent,
                       kg::Vector2 pos, kg::Vector2 size, kg::Color color,
                       const std::string& label = "", int fontSize = 56);

// Keeps the element against its parent's top or bottom edge (the HUD, the panels) on a screen
// taller than 9:16; returns what it was given.
kg::GameObject* Pin(kg::GameObject* element, kg::Anchor anchor);
template <class C>
C* Pin(C* component, kg::Anchor anchor) {
  Pin(component->gameObject(), anchor);
  return component;
}
// A full-screen layer (a backdrop, a dimmer, a popup's root, a layer of effects): it covers
// the whole canvas whatever its shape.
kg::GameObject* Fill(kg::GameObject* element);
template <class C>
C* Fill(C* component) {
  Fill(component->gameObject());
  return component;
}

// A popup: a full-screen root that takes the taps meant for what lies below it and a dialog
// box of `size` with its title, hidden until the game shows it. The scene's one dimming layer
// (MakeScreenDimmer) darkens everything under the popup shown last; the popup pops in and
// leaves with motion (PopupView).
struct Popup {
  kg::GameObject* root;
  kg::GameObject* dialog;
};
Popup MakePopup(kg::Scene& s, const std::string& name, kg::GameObject* parent, kg::Vector2 size,
                const std::string& title);
// The dimming layer every popup of `canvas` shares, with the component that keeps it under the
// top popup. Build it before the popups.
kg::GameObject* MakeScreenDimmer(kg::Scene& s, kg::GameObject* canvas);

// Puts the place's icon on a button made by MakeButton: at its left end with the label beside
// it, or alone in the middle of a button without a label. Returns the button.
kg::Button* WithIcon(kg::Scene& s, kg::Button* b, const std::string& sprite);

// Binds `call` to the button's click under `label` ("Type.Operation", what the dump and the
// script's @-paths show) and returns the button.
kg::Button* Wire(kg::Button* b, std::string label, std::function<void()> call);

// Colours of the game's flat palette.
namespace palette {
inline constexpr kg::Color kSky{0.44f, 0.78f, 0.98f};
inline constexpr kg::Color kNight{0.13f, 0.16f, 0.32f};
inline constexpr kg::Color kGold{1.0f, 0.78f, 0.18f};
inline constexpr kg::Color kRed{0.93f, 0.27f, 0.29f};
inline constexpr kg::Color kGreen{0.30f, 0.78f, 0.42f};
inline constexpr kg::Color kCream{1.0f, 0.96f, 0.86f};
inline constexpr kg::Color kInk{0.12f, 0.12f, 0.16f};
// Money written on cream: the palette's gold, deep enough to read there.
inline constexpr kg::Color kGoldInk{0.62f, 0.42f, 0.0f};
}  // namespace palette

}  // namespace content
