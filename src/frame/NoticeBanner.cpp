#include "frame/NoticeBanner.h"

#include <string>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/store/StoreNotices.h"
#include "platform/ui/Widgets.h"

namespace {

using Kind = kg::StoreNotices::Kind;

// The first few details, one a line, and how many more there are.
std::string Listed(const kg::StoreNotices::Notice& notice, std::size_t shown) {
  std::string text;
  for (std::size_t i = 0; i < notice.details.size() && i < shown; ++i) {
    if (!text.empty()) text += '\n';
    text += notice.details[i];
  }
  const std::size_t listed = std::min(shown, notice.details.size());
  if (notice.count > listed) text += "\nand " + std::to_string(notice.count - listed) + " more";
  return text;
}

}  // namespace

void NoticeBanner::Update() {
  // Only a change of the board redraws: the banner costs nothing in a steady frame.
  if (kg::StoreNotices::Version() == shownVersion) return;
  shownVersion = kg::StoreNotices::Version();
  Show();
}

void NoticeBanner::Show() {
  shownKind = -1;
  for (int k = 0; k < kg::StoreNotices::kKinds; ++k) {
    if (kg::StoreNotices::Find(static_cast<Kind>(k))) {
      shownKind = k;
      break;
    }
  }
  if (banner) banner->SetActive(shownKind >= 0);
  if (shownKind < 0) return;
  const Kind kind = static_cast<Kind>(shownKind);
  const kg::StoreNotices::Notice& notice = *kg::StoreNotices::Find(kind);
  std::string head, body;
  switch (kind) {
    case Kind::CannotSave:
      head = notice.details.front();
      body = head.find("disk is full") != std::string::npos
                 ? "Play on: your progress is kept, and saved as soon as there is room again."
                 : "Play on: your progress is kept, and saved as soon as saving works again.";
      break;
    case Kind::MovedAside:
      head = "Your save was set aside";
      body = Listed(notice, 2);
      break;
    case Kind::Repaired:
      head = notice.count == 1 ? "A saved value was repaired" : "Saved values were repaired";
      body = Listed(notice, 2);
      break;
  }
  if (title) title->text = head;
  if (message) message->text = body;
  if (okButton) okButton->SetActive(kind != Kind::CannotSave);
}

void NoticeBanner::Dismiss() {
  if (shownKind < 0 || static_cast<Kind>(shownKind) == Kind::CannotSave) return;
  kg::StoreNotices::Clear(static_cast<Kind>(shownKind));
}

void NoticeBanner::Inspect(kg::FieldVisitor& v) {
  v.Field("banner", banner);
  v.Field("title", title);
  v.Field("message", message);
  v.Field("okButton", okButton);
}
