#pragma once

#include <vector>

#include "platform/base/StaticInstance.h"
#include "platform/scene/Component.h"

namespace kg {
class GameObject;
}
class ClientRewardController;

// The client list: one button per client under `buttonHolder`, in client order. At start it
// makes the buttons up to the newest unlocked client usable (the others show their lock), shows
// the new-client markers and the reward controls of unlocked clients, and greys the chosen
// client's button. When the list opens it scrolls to the newly unlocked client while he is
// marked new, else to the chosen one.
class ClientUIController : public kg::Component {
  KG_COMPONENT(ClientUIController)

 public:
  // Set when the component is created (Awake); null after the scene is freed.
  static inline ClientUIController* instance = nullptr;

  kg::GameObject* buttonHolder = nullptr;  // children: the client buttons, child i = client i
  // Parallel to the buttons; an entry may be null (no marker, lock or reward control).
  std::vector<kg::GameObject*> notificationAlerts;
  std::vector<kg::GameObject*> lockedMarks;  // shown over a client not yet unlocked
  std::vector<ClientRewardController*> rewardControls;

  // Greys the image of child `id` of buttonHolder (0.5, 0.5, 0.5, opaque). An id with no
  // button is refused with an exception naming it.
  void setChosenName(int id);

  // Scrolls the list (the DragScroll above buttonHolder) to the client it should open on.
  void RevealFocusedClient();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void Inspect(kg::FieldVisitor& v) override;

 private:
  kg::StaticInstance<ClientUIController> instanceSlot{instance};
};
