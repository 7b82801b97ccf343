#include "content/Notices.h"

#include "content/SceneKit.h"
#include "frame/NoticeBanner.h"

namespace content {

NoticeBanner* BuildNotices(kg::Scene& s) {
  // Above the intro, the popups and the fight: a save that fails matters on every screen.
  kg::GameObject* canvas = MakeCanvas(s, "NoticeCanvas", 90);
  auto* notices = canvas->AddComponent<NoticeBanner>();

  // Over the gym's floor, between the top bar's controls and the upgrade tabs: it covers no
  // control, and taps on the character go through it.
  kg::Image* panel =
      MakeImage(s, "NoticeBanner", canvas, {0, 360}, {1160, 230}, palette::kNight, "panel_rounded");
  panel->raycastTarget = false;  // taps reach the game under it; only OK is a control
  auto* rim = panel->gameObject()->AddComponent<kg::Outline>();
  rim->effectColor = palette::kGold;
  rim->effectDistance = {4, -4};
  notices->banner = panel->gameObject();

  notices->title =
      MakeText(s, "Title", panel->gameObject(), {-90, 62}, {940, 70}, "", 48, palette::kGold);
  notices->title->bold = true;
  notices->title->alignment = kg::TextAnchor::MiddleLeft;
  notices->message =
      MakeText(s, "Message", panel->gameObject(), {-90, -42}, {940, 130}, "", 36, palette::kCream);
  notices->message->alignment = kg::TextAnchor::UpperLeft;

  kg::Button* ok = MakeButton(s, "OkButton", panel->gameObject(), {470, -30}, {170, 110},
                              palette::kGreen, "OK", 52);
  Wire(ok, "NoticeBanner.Dismiss", [notices] { notices->Dismiss(); });
  notices->okButton = ok->gameObject();
  panel->gameObject()->SetActive(false);
  return notices;
}

}  // namespace content
