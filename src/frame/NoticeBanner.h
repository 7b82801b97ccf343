#pragma once
// The player's news about the save (StoreNotices). Saving that fails shows in a strip under the
// top bar that stays until a save succeeds again and lets taps through. A save or a journal set
// aside (where it is kept) and stored values repaired (which, and what the game used) show in a
// dialog, one at a time, the set-aside first, until the player taps OK.
#include <cstdint>
#include <limits>

#include "platform/scene/Component.h"

namespace kg {
class Text;
}

class NoticeBanner : public kg::Component {
  KG_COMPONENT(NoticeBanner)

 public:
  void Update() override;
  // The dialog's OK button: the notice it shows is done with.
  void Dismiss();
  void Inspect(kg::FieldVisitor& v) override;

  // Each may be null in tests.
  kg::GameObject* banner = nullptr;  // the strip, shown while saving fails
  kg::Text* title = nullptr;
  kg::Text* message = nullptr;
  kg::GameObject* dialog = nullptr;  // shown while a notice waits for the player's OK
  kg::Text* dialogTitle = nullptr;
  kg::Text* dialogMessage = nullptr;

 private:
  void Show();

  std::uint64_t shownVersion = std::numeric_limits<std::uint64_t>::max();
  int dialogKind = -1;  // the StoreNotices::Kind in the dialog, or -1 for none
};
