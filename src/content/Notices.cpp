#include "content/Notices.h"

#include "content/SceneKit.h"
#include "frame/NoticeBanner.h"

namespace content {

NoticeBanner* BuildNotices(kg::Scene& s) {
  // The notices the player closes: a dialog above every other screen, the intro included (a
  // save set aside sends the player there), dimming what is behind it as the game's popups do.
  kg::GameObject* canvas = MakeCanvas(s, "NoticeCanvas", 90);
  auto* notices = canvas->AddComponent<NoticeBanner>();
  kg::Image* dim =
      Fill(MakeImage(s, "NoticeDialog", canvas, {0, 0}, {1242, 2208}, {0, 0, 0, 0.6f}));
  kg::Image* box = MakeImage(s, "Dialog", dim->gameObject(), {0, 0}, {1060, 640}, palette::kCream,
                             "popup_panel");
  notices->dialog = dim->gameObject();
  notices->dialogTitle =
      MakeText(s, "Title", box->gameObject(), {0, 220}, {960, 110}, "", 64, palette::kInk);
  notices->dialogTitle->bold = true;
  notices->dialogMessage =
      MakeText(s, "Message", box->gameObject(), {0, 10}, {940, 280}, "", 40, palette::kInk);
  kg::Button* ok = MakeButton(s, "OkButton", box->gameObject(), {0, -220}, {360, 130},
                              palette::kGreen, "OK", 60);
  Wire(ok, "NoticeBanner.Dismiss", [notices] { notices->Dismiss(); });
  dim->gameObject()->SetActive(false);

  // Saving that fails: a strip over the gym's floor, between the top bar's controls and the
  // upgrade tabs, that covers no control and lets taps through. Under the HUD's canvas, so the
  // game's popups and screens dim it like everything else behind them.
  kg::GameObject* stripCanvas = MakeCanvas(s, "SaveNoticeCanvas", 9);
  kg::Image* strip = MakeImage(s, "SaveNotice", stripCanvas, {0, 360}, {1160, 230}, palette::kNight,
                               "panel_rounded");
  strip->raycastTarget = false;
  auto* rim = strip->gameObject()->AddComponent<kg::Outline>();
  rim->effectColor = palette::kGold;
  rim->effectDistance = {4, -4};
  notices->banner = strip->gameObject();
  notices->title =
      MakeText(s, "Title", strip->gameObject(), {0, 62}, {1040, 70}, "", 48, palette::kGold);
  notices->title->bold = true;
  notices->title->alignment = kg::TextAnchor::MiddleLeft;
  notices->message =
      MakeText(s, "Message", strip->gameObject(), {0, -42}, {1040, 130}, "", 36, palette::kCream);
  notices->message->alignment = kg::TextAnchor::UpperLeft;
  strip->gameObject()->SetActive(false);
  return notices;
}

}  // namespace content
