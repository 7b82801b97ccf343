#pragma once
// The player's news about the save (StoreNotices), one notice at a time, the most urgent first,
// in a banner under the top bar: saving fails (it stays until a save succeeds again), the save or
// a journal was set aside (where it is kept), stored values were repaired (which, and what the
// game used). The last two stay until the player taps OK. The banner itself lets taps through;
// only its OK button catches them.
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
  // The OK button: the notice shown is done with.
  void Dismiss();
  void Inspect(kg::FieldVisitor& v) override;

  kg::GameObject* banner = nullptr;  // shown while there is a notice; may be null in tests
  kg::Text* title = nullptr;
  kg::Text* message = nullptr;
  kg::GameObject* okButton = nullptr;  // shown only for a notice the player can dismiss

 private:
  void Show();

  std::uint64_t shownVersion = std::numeric_limits<std::uint64_t>::max();
  int shownKind = -1;  // a StoreNotices::Kind, or -1 for none
};
