/*
 * Mirrors the store's notice board into a strip and a dialog, refilling both whenever the board's
 * version number changes. Update compares versions and calls Show, which fills the strip from the
 * CannotSave notice and picks at most one other kind for the dialog. Show leaves that kind in
 * dialogKind, and Dismiss later clears that same kind from the board.
 */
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
  // The remainder is taken from count, not from the number of details: with a count of 5, two
  // details and shown at 3, listed is 2 and the line reads "and 3 more".
  if (notice.count > listed) text += "\nand " + std::to_string(notice.count - listed) + " more";
  return text;
}

}  // namespace

void NoticeBanner::Update() {
  // Only a change of the board redraws: the banner costs nothing in a steady frame.
  if (kg::StoreNotices::Version() == shownVersion) return;
  // The member starts at the largest 64-bit value, so the first Update draws even when the board
  // is at version 0.
  shownVersion = kg::StoreNotices::Version();
  Show();
}

void NoticeBanner::Show() {
  const kg::StoreNotices::Notice* failing = kg::StoreNotices::Find(Kind::CannotSave);
  if (banner) banner->SetActive(failing != nullptr);
  if (failing) {
    const std::string& head = failing->details.front();
    if (title) title->text = head;
    if (message)
      message->text =
          head.find("full") != std::string::npos
              ? "Play on: your progress is kept, and saved as soon as there is room again."
              : "Play on: your progress is kept, and saved as soon as saving works again.";
  }

  // Reset first, so that a board without either kind leaves -1, which hides the dialog and makes
  // Dismiss do nothing.
  dialogKind = -1;
  for (const Kind kind : {Kind::MovedAside, Kind::Repaired}) {
    if (kg::StoreNotices::Find(kind)) {
      dialogKind = static_cast<int>(kind);
      break;
    }
  }
  if (dialog) dialog->SetActive(dialogKind >= 0);
  if (dialogKind < 0) return;
  const Kind kind = static_cast<Kind>(dialogKind);
  const kg::StoreNotices::Notice& notice = *kg::StoreNotices::Find(kind);
  if (dialogTitle)
    dialogTitle->text = kind == Kind::MovedAside ? "Your save was set aside"
                        : notice.count == 1      ? "A saved value was repaired"
                                                 : "Saved values were repaired";
  if (dialogMessage) dialogMessage->text = Listed(notice, kind == Kind::MovedAside ? 2 : 3);
}

void NoticeBanner::Dismiss() {
  if (dialogKind >= 0) kg::StoreNotices::Clear(static_cast<Kind>(dialogKind));
}

void NoticeBanner::Inspect(kg::FieldVisitor& v) {
  v.Field("banner", banner);
  v.Field("title", title);
  v.Field("message", message);
  v.Field("dialog", dialog);
  v.Field("dialogTitle", dialogTitle);
  v.Field("dialogMessage", dialogMessage);
}
