/*
 * Converts blows to names and event integers to blows, checking the range before the cast.
 */
#include "fight/HitInfo.h"

#include <stdexcept>
#include <string>

std::string_view HitInfoName(HitInfo hitInfo) {
  switch (hitInfo) {
    case HitInfo::LeftPunch:
      return "LeftPunch";
    case HitInfo::RightPunch:
      return "RightPunch";
    case HitInfo::StomachPunch:
      return "StomachPunch";
    case HitInfo::Kick:
      return "Kick";
    case HitInfo::PowerPunch:
      return "PowerPunch";
    case HitInfo::HurricaneKick:
      return "HurricaneKick";
    case HitInfo::ChapaKick:
      return "ChapaKick";
  }
  return "?";
}

// Relies on the enum running from 0 without gaps, so kHitInfoCount must grow with it: 6 passes, 7
// throws.
HitInfo HitInfoFromEvent(int value, std::string_view where) {
  if (value < 0 || value >= kHitInfoCount)
    throw std::invalid_argument(std::string(where) + ": event parameter " + std::to_string(value) +
                                " is not a HitInfo (0 LeftPunch ... 6 ChapaKick); fix the clip's "
                                "event");
  return static_cast<HitInfo>(value);
}
