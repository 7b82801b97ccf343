#pragma once
#include <cstdint>
#include <string_view>

// A blow. Animation events carry it as their int parameter, so the values are fixed.
enum class HitInfo : std::int32_t {
  LeftPunch = 0,
  RightPunch = 1,
  StomachPunch = 2,
  Kick = 3,
  PowerPunch = 4,
  HurricaneKick = 5,
  ChapaKick = 6,
};

inline constexpr int kHitInfoCount = 7;

// "LeftPunch" ... "ChapaKick"; "?" for a value outside the enum.
std::string_view HitInfoName(HitInfo hitInfo);
// The blow an animation event's int parameter names. Throws std::invalid_argument naming
// `where` (the clip and fighter) for a number outside 0 ... 6.
HitInfo HitInfoFromEvent(int value, std::string_view where);
