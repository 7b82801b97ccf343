/*
 * Update takes the hint from waiting to showing to gone, and the stored 1 keeps it gone on later
 * runs.
 */
#include "ui/FirstTimeHint.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

void FirstTimeHint::Update() {
  if (!hint) return;
  if (!showing_) {
    // The cheap test first: the store is read only when the moment has come.
    if (seen_ || key.empty() || !when || !when()) return;
    // A stored 1 sets seen_, so later frames return before reading the store again.
    if (kg::Prefs::GetInt(key, 0) == 1) {
      seen_ = true;
      return;
    }
    showing_ = true;
    tapsSeen_ = 0;
    shownFor_ = 0;
    hint->SetActive(true);
    // Returning here keeps a press made in this same frame from counting towards `taps`.
    return;
  }
  shownFor_ += kg::Time::unscaledDeltaTime();
  if (kg::Input::GetMouseButtonDown(0)) ++tapsSeen_;
  // The hint also goes, and counts as seen, as soon as `when` stops holding.
  if (tapsSeen_ < taps && shownFor_ < seconds && (!when || when())) return;
  showing_ = false;
  seen_ = true;
  hint->SetActive(false);
  kg::Prefs::SetInt(key, 1);
}

void FirstTimeHint::Inspect(kg::FieldVisitor& v) {
  v.Field("hint", hint);
  v.Field("key", key);
  v.Field("taps", taps);
  v.Field("seconds", seconds);
}
