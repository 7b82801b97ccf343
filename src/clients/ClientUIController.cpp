/*
 * Brings the client list's buttons in line with the saved progress and scrolls to the client that
 * matters now. A child's index under buttonHolder is its client number, and the same index selects
 * its alert, locked mark and reward control. Start sets these markers once from SaveKeys, tints
 * the current client's button, then reveals the focused client; each enabling repeats only the
 * reveal.
 */
#include "clients/ClientUIController.h"

#include <stdexcept>
#include <string>

#include "clients/ClientRewardController.h"
#include "clients/ClientsController.h"
#include "frame/SaveKeys.h"
#include "platform/base/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"
#include "ui/DragScroll.h"

void ClientUIController::Awake() {
  instanceSlot.Register(this);
}

void ClientUIController::OnEnable() {
  // Also before Start, on the first opening: the scene is built, only the markers wait.
  RevealFocusedClient();
}

// Picks the newest unlocked client while its alert is stored as 1, otherwise the roster's current
// client. Without a holder, an enclosing DragScroll or a valid index, the scroll position is left
// alone.
void ClientUIController::RevealFocusedClient() {
  if (!buttonHolder) return;
  DragScroll* drag = nullptr;
  // The nearest DragScroll above the holder wins, as the walk stops at the first one found.
  for (kg::GameObject* o = buttonHolder->parent(); o && !drag; o = o->parent())
    drag = o->GetComponent<DragScroll>();
  if (!drag) return;
  const int newest = SaveKeys::Read(SaveKeys::lastUnlockedClient);
  int focus = newest;
  if (SaveKeys::Read(SaveKeys::notificationAlert, newest) != 1) {
    const ClientsController* roster = ClientsController::instance;
    // With no roster the focus is -1, which the range check below turns into no scrolling.
    focus = roster ? roster->currentClientID : -1;
  }
  if (focus < 0 || static_cast<size_t>(focus) >= buttonHolder->childCount()) return;
  drag->Reveal(buttonHolder->GetChild(static_cast<size_t>(focus)));
}

void ClientUIController::OnDestroy() {
  instanceSlot.Release();
}

void ClientUIController::Start() {
  if (!buttonHolder) return;
  const int newest = SaveKeys::Read(SaveKeys::lastUnlockedClient);
  const size_t count = buttonHolder->childCount();
  for (size_t i = 0; i < count; ++i) {
    const int client = static_cast<int>(i);
    // Unlocking is cumulative: with 2 as the newest client, 0 to 2 are unlocked and 3 onwards stay
    // locked.
    const bool unlocked = client <= newest;
    if (auto* b = buttonHolder->GetChild(i)->GetComponent<kg::Button>()) b->interactable = unlocked;
    // The marker lists may be shorter than the button list or hold null entries; such clients
    // simply go without that marker.
    if (i < notificationAlerts.size() && notificationAlerts[i])
      notificationAlerts[i]->SetActive(SaveKeys::Read(SaveKeys::notificationAlert, client) == 1);
    if (i < lockedMarks.size() && lockedMarks[i]) lockedMarks[i]->SetActive(!unlocked);
    // A locked client has no reward to count down to.
    if (i < rewardControls.size() && rewardControls[i])
      rewardControls[i]->gameObject()->SetActive(unlocked);
  }
  if (ClientsController* roster = ClientsController::instance) {
    if (roster->currentClientID >= 0 && static_cast<size_t>(roster->currentClientID) < count)
      setChosenName(roster->currentClientID);
  }
  RevealFocusedClient();
}

// Tints the button to half brightness at full opacity and leaves other buttons' colours as they
// are. A negative id, a null holder or a button without an image throws.
void ClientUIController::setChosenName(int id) {
  kg::GameObject* button =
      buttonHolder && id >= 0 ? buttonHolder->GetChild(static_cast<size_t>(id)) : nullptr;
  kg::Image* img = button ? button->GetComponent<kg::Image>() : nullptr;
  if (!img)
    throw std::out_of_range(
        "ClientUIController.setChosenName: no client button with an image at " +
        std::to_string(id) + " under " +
        (buttonHolder ? buttonHolder->Path() : std::string("(no buttonHolder)")));
  img->color = {0.5f, 0.5f, 0.5f, 1};
}

void ClientUIController::Inspect(kg::FieldVisitor& v) {
  v.Field("buttonHolder", buttonHolder);
  v.Field("notificationAlerts", notificationAlerts);
  v.Field("lockedMarks", lockedMarks);
  v.Field("rewardControls", rewardControls);
}
