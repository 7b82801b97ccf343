#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kg {

// A wall-clock reading in the device's local zone, whole seconds.
// Legal values: year 1..9999, month 1..12, day 1..days of that month, hour 0..23,
// minute 0..59, second 0..59.
struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// The local date and time, as ticks: 100-ns units since 0001-01-01 00:00:00 of the local
// calendar (proleptic Gregorian). Two readings are subtracted as wall-clock times, so a gap
// across a daylight-saving change is off by that change, as a wall clock is.
//
// "Now" can be taken over (tests, the headless host's simulated clock): a fixed reading through
// SetOverride or a function through SetSource. Main thread only.
class Clock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  // 9999-12-31 23:59:59.9999999, the last reading the calendar holds.
  static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

  static int64_t NowTicks();
  static LocalDateTime Now() { return FromTicks(NowTicks()); }

  // "YYYY-MM-DD HH:MM:SS", every field zero-padded (ISO 8601 local time, a space for the T).
  static std::string ToText(const LocalDateTime& dateTime);
  // The same text written into `out`, which keeps its memory (for a save that repeats).
  static void ToText(const LocalDateTime& dateTime, std::string& out);
  // Reads exactly the form ToText writes, a real calendar date included (29 February only in
  // leap years); anything else, surrounding spaces too, gives nullopt.
  static std::optional<LocalDateTime> Parse(std::string_view text);

  static bool IsValid(const LocalDateTime& dateTime);
  // Throws std::invalid_argument for a reading that IsValid refuses.
  static int64_t ToTicks(const LocalDateTime& dateTime);
  // Drops the part below a second; throws std::out_of_range outside 0..kMaxTicks.
  static LocalDateTime FromTicks(int64_t ticks);

  // A fixed "now"; nullopt returns to the device clock (and clears any source).
  static void SetOverride(std::optional<int64_t> ticks);
  // A function asked for every "now"; an empty function returns to the device clock.
  static void SetSource(std::function<int64_t()> source);
};

}  // namespace kg
