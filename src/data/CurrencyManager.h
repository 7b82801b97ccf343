#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

// Money and duration texts, and the seconds since a saved time. Every operation is static and
// depends only on its argument (Offline also on the clock); the component itself does nothing.
class CurrencyManager : public kg::Component {
  KG_COMPONENT(CurrencyManager)

 public:
  // Suffix k - 1 stands for 1000^k: "K" thousands, "T" 10^12, "aa" 10^15, "az" 10^90.
  static constexpr std::array<std::string_view, 30> format{
      "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
      "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};

  // Below 1000 the whole amount; above, three significant places at most and a suffix
  // (1.5K, 123K, 12.3aa). Rounding is halves to even, after the suffix is chosen, so 999,999
  // gives "1000K". From 10^93 up there is no suffix left: the unrounded amount / 10^90.
  static std::string Convert(double input);
  // The two largest units: "1d 2h", "5m 3s", "42s"; a zero second unit leaves "1m ".
  static std::string ConvertTime(int second);
  // A clock: "03:07", "01:02:03", "01:00:00:00".
  static std::string ConvertTime2(int second);
  // Whole seconds from a time written by the save ("dateTimeExit") to now, halves to even;
  // negative for a time in the future. The empty text, or one that is not such a time, gives 0;
  // a gap beyond the int range gives the nearest end of it.
  static int Offline(std::string dateTime);

  void Start() override;
};
