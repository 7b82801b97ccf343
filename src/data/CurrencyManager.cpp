#include "data/CurrencyManager.h"

#include <climits>
#include <cstdint>

#include "platform/base/Clock.h"
#include "platform/base/NumberText.h"

namespace {

// Literals, so each power is the double nearest to 1000^k; repeated multiplication would drift.
constexpr std::array<double, 31> kThousands{
    1.0,  1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39, 1e42, 1e45,
    1e48, 1e51, 1e54, 1e57, 1e60, 1e63, 1e66, 1e69, 1e72, 1e75, 1e78, 1e81, 1e84, 1e87, 1e90};

// A rounded amount between -0.5 and 0 is negative zero; a player should read "0", not "-0".
std::string AmountText(double rounded) {
  return kg::NumberText::Format(rounded + 0.0);
}

}  // namespace

std::string CurrencyManager::Convert(double input) {
  if (input < 1000) return AmountText(kg::NumberText::RoundHalfEven(input, 0));
  for (size_t k = 1; k <= format.size(); ++k) {
    const double v = input / kThousands[k];
    if (v < 1000) {
      const double rounded = kg::NumberText::RoundHalfEven(v, v < 100 ? 1 : 0);
      return AmountText(rounded) + std::string(format[k - 1]);
    }
  }
  // NaN and +infinity end here too and read "NaN" and "Infinity".
  return kg::NumberText::Format(input / kThousands[format.size()]);
}

std::string CurrencyManager::ConvertTime(int second) {
  // Integer division and remainder truncate toward zero, so a negative duration only reaches
  // the last branch and reads "-5s".
  const int d = second / 86400;
  const int h = second % 86400 / 3600;
  const int m = second % 3600 / 60;
  const int s = second % 60;
  if (second >= 86400) {
    return std::to_string(d) + "d " + (h >= 1 ? std::to_string(h) + "h" : "");
  }
  if (second % 86400 >= 3600) {
    return std::to_string(h) + "h " + (m >= 1 ? std::to_string(m) + "m" : "");
  }
  if (second % 3600 >= 60) {
    return std::to_string(m) + "m " + (s >= 1 ? std::to_string(s) + "s" : "");
  }
  return std::to_string(s) + "s";
}

std::string CurrencyManager::ConvertTime2(int second) {
  using kg::NumberText;
  const int d = second / 86400;
  const int h = second % 86400 / 3600;
  const int m = second % 3600 / 60;
  const int s = second % 60;
  if (second >= 86400) {
    return NumberText::PadD2(d) + ":" + NumberText::PadD2(h) + ":" + NumberText::PadD2(m) + ":" +
           NumberText::PadD2(s);
  }
  if (second >= 3600) {
    return NumberText::PadD2(h) + ":" + NumberText::PadD2(m) + ":" + NumberText::PadD2(s);
  }
  return NumberText::PadD2(m) + ":" + NumberText::PadD2(s);
}

void CurrencyManager::Start() {}

int CurrencyManager::Offline(std::string dateTime) {
  if (dateTime.empty()) return 0;
  const auto saved = kg::Clock::Parse(dateTime);
  if (!saved) return 0;

  // Both readings lie in years 1..9999, so their difference fits 64 bits with room to spare.
  const int64_t gap = kg::Clock::NowTicks() - kg::Clock::ToTicks(*saved);
  constexpr int64_t kTick = kg::Clock::kTicksPerSecond;
  int64_t seconds = gap / kTick;
  const int64_t rest = gap % kTick;  // same sign as gap
  const int64_t twiceRest = rest < 0 ? -2 * rest : 2 * rest;
  if (twiceRest > kTick || (twiceRest == kTick && seconds % 2 != 0)) seconds += gap < 0 ? -1 : 1;

  if (seconds > INT_MAX) return INT_MAX;
  if (seconds < INT_MIN) return INT_MIN;
  return static_cast<int>(seconds);
}
