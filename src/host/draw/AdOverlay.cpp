#include "host/draw/AdOverlay.h"

#include "host/draw/InterfacePainter.h"
#include "platform/input/Input.h"
#include "platform/sdk/Ad.h"
#include "platform/sdk/Services.h"
#include "platform/ui/Widgets.h"

namespace kg::host {

namespace {

// The canvas as the host has it now: the ad covers the whole screen whatever its shape.
float W() {
  return Screen::width();
}
float H() {
  return Screen::height();
}

}  // namespace

// With y up, the button's edges lie 40 units from the right side and 60 below the safe area's top.
Rect AdOverlay::CloseButton() {
  // In the top corner, clear of a notch.
  return Rect::FromCenter({W() - 110, H() - 130 - Screen::safeTop()}, {140, 140});
}

bool AdOverlay::Press(Vector2 pointer) {
  AdService& ads = Services::Ads();
  if (!ads.IsShowing()) return false;
  // The whole square counts, including the corners outside the drawn circle. A miss still returns
  // true, so the game underneath doesn't react.
  if (CloseButton().Contains(pointer)) ads.CloseShowingAd();
  return true;
}

void AdOverlay::Draw(Canvas& painter, InterfacePainter& ui) {
  const Ad* ad = Services::Ads().ShowingAd();
  const bool rewarded = ad && ad->kind() == AdKind::Rewarded;
  // A clip lasts until the next call, so one left by earlier drawing would cut the card.
  painter.ClearClip();
  painter.FillRect({0, 0, W(), H()}, {0.07f, 0.08f, 0.13f, 1});

  // A stand-in advertisement: a bright card that cannot be taken for the game.
  const Rect card = Rect::FromCenter({W() / 2, H() / 2 + 60}, {1000, 1300});
  painter.FillRoundedRect(card, 60, {0.98f, 0.55f, 0.2f, 1});
  painter.FillRoundedRect(Rect::FromCenter({W() / 2, H() / 2 + 200}, {820, 620}), 50,
                          {1, 0.93f, 0.6f, 1});
  painter.FillEllipse({W() / 2, H() / 2 + 200}, 190, 190, {0.98f, 0.36f, 0.3f, 1});

  Text title;
  title.text = rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT";
  title.fontSize = 80;
  title.bold = true;
  title.color = Color::white();
  ui.DrawText(title, Rect::FromCenter({W() / 2, H() / 2 + 620}, {900, 120}), nullptr);
  Text note;
  note.text =
      rewarded ? "Watch to the end to get your reward" : "The game goes on when you close this";
  note.fontSize = 52;
  note.color = Color::white();
  ui.DrawText(note, Rect::FromCenter({W() / 2, H() / 2 - 350}, {900, 160}), nullptr);
  Text tag;
  tag.text = "AD";
  tag.fontSize = 150;
  tag.bold = true;
  tag.color = Color::white();
  ui.DrawText(tag, Rect::FromCenter({W() / 2, H() / 2 + 200}, {360, 260}), nullptr);

  const Rect close = CloseButton();
  painter.FillEllipse(close.Center(), close.width / 2, close.height / 2, Color::white());
  Text x;
  x.text = "X";
  x.fontSize = 80;
  x.bold = true;
  x.color = {0.1f, 0.1f, 0.16f, 1};
  ui.DrawText(x, close, nullptr);
}

}  // namespace kg::host
