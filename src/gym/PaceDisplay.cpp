/*
 * Compares the current pace, the three panels' speeds and the open page with what it last showed,
 * and rewrites a text only on a difference. A switch of page that changes the base pace also
 * raises a note that hides itself after noteSeconds of unscaled time.
 */
#include "gym/PaceDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gym/ArmManager.h"
#include "gym/BodyManager.h"
#include "gym/DataManager.h"
#include "gym/GameUIManager.h"
#include "gym/LegManager.h"
#include "gym/PlayerController.h"
#include "platform/base/FieldVisitor.h"
#include "platform/motion/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Widgets.h"

namespace {

// Same order as Panel and numPartOpening: 0 arm, 1 leg, 2 body.
constexpr const char* kPartNames[] = {"ARM", "LEG", "BODY"};

// Null while that panel does not exist, so callers test the result.
PartManager* Panel(int part) {
  if (part == 2) return BodyManager::Instance;
  if (part == 1) return LegManager::Instance;
  return ArmManager::Instance;
}

void SetText(kg::Text* t, const std::string& value) {
  if (t && t->text != value) t->text = value;
}

}  // namespace

std::string PaceDisplay::PaceLabel(double pace) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "x%.2f", pace);
  return buf;
}

void PaceDisplay::Update() {
  // Nothing to show before the HUD has loaded the levels (the hand-over frame of a reload).
  if (!GameUIManager::ProgressLoaded() || !DataManager::Instance) return;
  const PlayerController* player = PlayerController::Instance;
  // shownPace starts at -1, so the first real speed is written.
  if (player && player->anim && player->anim->speed != shownPace) {
    shownPace = player->anim->speed;
    SetText(paceText, PaceLabel(shownPace));
  }

  const int open = std::clamp(DataManager::Instance->numPartOpening, 0, 2);
  // Starting from the open page and requiring a strictly higher speed lets a tie keep the open
  // page. With arm open at 1.2, leg 1.2 and body 1.5, the result is 2, body.
  int fastest = open;
  for (int part = 0; part < 3; ++part) {
    PartManager* m = Panel(part);
    if (!m) continue;
    if (Panel(fastest) && m->animSpeed > Panel(fastest)->animSpeed) fastest = part;
    float& shown = shownSpeeds[part];
    // A change of page rewrites all three labels, because PACE and IDLE move between them;
    // shownOpen is therefore updated only after the loop.
    if (m->animSpeed == shown && open == shownOpen) continue;
    shown = m->animSpeed;
    // The label of a page that does not set the pace now says so.
    SetText(m->speedTxt, "SPEED " + PaceLabel(m->animSpeed) + (part == open ? " PACE" : " IDLE"));
  }
  shownOpen = open;

  const double base = PlayerController::BasePace();
  const double now = kg::Time::unscaledTime();
  // lastOpen is -1 in the first frame, which has no earlier pace to compare with. Going from 1.00
  // to 1.26 notes "Pace x1.26, was x1.00".
  if (lastOpen >= 0 && open != lastOpen && std::abs(base - lastBase) > 1e-6 && noteText) {
    std::string note = "Pace " + PaceLabel(base) + ", was " + PaceLabel(lastBase) +
                       ": only the open page's speed counts";
    // fastest leaves open only for a panel found in the loop, so it is not null here.
    if (fastest != open)
      note += ". " + std::string(kPartNames[fastest]) + ": " + PaceLabel(Panel(fastest)->animSpeed);
    SetText(noteText, note);
    noteUntil = now + noteSeconds;
  }
  if (kg::GameObject* shown = notePanel ? notePanel : noteText ? noteText->gameObject() : nullptr)
    SetShown(shown, now < noteUntil);
  lastOpen = open;
  lastBase = base;
}

void PaceDisplay::Inspect(kg::FieldVisitor& v) {
  v.Field("paceText", paceText);
  v.Field("noteText", noteText);
  v.Field("notePanel", notePanel);
  v.Field("noteSeconds", noteSeconds);
}
