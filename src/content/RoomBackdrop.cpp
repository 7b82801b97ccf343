#include "content/RoomBackdrop.h"

#include "content/SceneKit.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

constexpr float kWidth = 1242, kHeight = 2208;
// How far a stripe that runs to the bottom reaches below the picture: past the bottom of the
// tallest screen the canvas grows to.
constexpr float kBelow = 2000;

constexpr kg::Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
          static_cast<float>(rgb & 0xff) / 255, 1};
}

kg::Color Tinted(kg::Color c, kg::Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

kg::Image* Flat(kg::Image* img) {
  img->raycastTarget = false;
  return img;
}

}  // namespace

kg::Image* RoomBackdrop(kg::Scene& s, kg::GameObject* parent, const std::string& name,
                        const std::string& sprite, kg::Color tint, kg::Color wall,
                        const std::vector<RoomStripe>& stripes, float pictureWidth) {
  kg::Image* room =
      Fill(MakeImage(s, name, parent, {0, 0}, {kWidth, kHeight}, Tinted(wall, tint), ""));
  // The picture and its stripes reach past the screen's edges on purpose (the layout rules
  // name this holder): as wide as the screen, so the stripes can follow its width.
  kg::GameObject* holder = MakeRect(s, "Room", room->gameObject(), {0, 0}, {kWidth, kHeight});
  kg::SetAnchor(holder, kg::Anchor::Middle, true);
  for (size_t i = 0; i < stripes.size(); ++i) {
    const RoomStripe& st = stripes[i];
    const float height = st.height > 0 ? st.height : kHeight - st.top + kBelow;
    const float centre = kHeight / 2 - st.top - height / 2;
    // In the middle with the picture, so it meets the picture's edge at any height; as wide as
    // the screen.
    kg::Image* stripe = Flat(MakeImage(s, "Stripe" + std::to_string(i), holder, {0, centre},
                                       {kWidth, height}, Tinted(st.color, tint), ""));
    kg::SetAnchor(stripe->gameObject(), kg::Anchor::Middle, true);
  }
  Flat(MakeImage(s, "Picture", holder, {0, 0}, {pictureWidth, kHeight}, tint, sprite));
  return room;
}

// The colours and heights below are those of the SVGs' own shapes. The loading picture is drawn
// wider than the screen at 9:16: its circles and hills carry on to the sides of a 3:4 screen.
kg::Image* IntroRoom(kg::Scene& s, kg::GameObject* parent, const std::string& name,
                     kg::Color tint) {
  return RoomBackdrop(s, parent, name, "intro_background", tint, Hex(0xffffff),
                      {{Hex(0xffe8c2), 1500}, {Hex(0xf2d3a0), 1480, 30}});
}

kg::Image* LoadingRoom(kg::Scene& s, kg::GameObject* parent, const std::string& name,
                       kg::Color tint) {
  return RoomBackdrop(s, parent, name, "loading_background", tint, Hex(0xffffff),
                      {{Hex(0xd9ecff), 1700}, {Hex(0xc7e2ff), 1902}}, 1656);
}

}  // namespace content
