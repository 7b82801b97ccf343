/*
 * Turns calendar readings into tick counts and back, and supplies the current count. A single
 * replaceable function decides what "now" is: while it is set, NowTicks returns its answer,
 * otherwise the device's local time is read. Device readings and ToTicks meet in the same
 * day-count arithmetic, and FromTicks undoes it. Parse and ToTicks both rely on IsValid to keep
 * impossible dates out of that arithmetic. The replaceable function is static state without a
 * lock, so calls must stay on one thread.
 */
#include "platform/base/Clock.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace kg {
namespace {

using namespace std::chrono;

// Shifts chrono's day numbers, which count from 1970, onto the year-one count: 1970-01-02 is day 1
// to chrono and 719'163 here.
constexpr int64_t kDaysBeforeUnixEpoch = 719'162;  // 0001-01-01 to 1970-01-01
constexpr int64_t kTicksPerMinute = 60 * Clock::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

// The one slot that SetOverride and SetSource both write, so the later call wins. An empty
// function stands for the device clock. Being a local static, it is built on first use and is
// ready even for calls made during static initialisation.
std::function<int64_t()>& Source() {
  static std::function<int64_t()> source;
  return source;
}

// Does no checking of its own: ToTicks validates first, and DeviceTicks passes fields that come
// from localtime_r.
int64_t DaysSinceYearOne(int year, int month, int day) {
  const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::day{static_cast<unsigned>(day)}};
  return date.time_since_epoch().count() + kDaysBeforeUnixEpoch;
}

int64_t TicksOf(int year, int month, int day, int64_t hour, int64_t minute, int64_t second) {
  return DaysSinceYearOne(year, month, day) * Clock::kTicksPerDay + hour * kTicksPerHour +
         minute * kTicksPerMinute + second * Clock::kTicksPerSecond;
}

int64_t DeviceTicks() {
  const auto now = system_clock::now();
  // Rounds down rather than toward zero, so the fraction taken below is never negative, even for a
  // clock set before 1970.
  const auto wholeSeconds = floor<seconds>(now);
  const std::time_t time = system_clock::to_time_t(wholeSeconds);
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) {
    throw std::runtime_error("Clock: the device time could not be read as local time");
  }
  // Nanoseconds to 100-ns ticks: a quarter second is 250'000'000 ns, or 2'500'000 ticks. The tm
  // fields hold whole seconds only, so this part is added separately.
  const int64_t fraction = duration_cast<nanoseconds>(now - wholeSeconds).count() / 100;
  // tm_sec may read 60 during a leap second; adding it as seconds rolls it into the next minute.
  return TicksOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec) +
         fraction;
}

// Reads `count` digits at `at`; -1 if any is not a digit.
int Digits(std::string_view text, size_t at, size_t count) {
  // Reads without a bounds check; Parse has already fixed the length at 19.
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Pads but never cuts: 7 at width 2 gives "07", while a value already wider is written whole.
// ToTicks formats refused readings for its error message, so out-of-range values do arrive here.
void AppendPadded(std::string& text, int value, int width) {
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) text.append(width - digits.size(), '0');
  text += digits;
}

}  // namespace

int64_t Clock::NowTicks() {
  const auto& source = Source();
  // A replacement's answer is returned unchecked; if it lies outside 0..kMaxTicks, Now() throws
  // from FromTicks.
  return source ? source() : DeviceTicks();
}

std::string Clock::ToText(const LocalDateTime& d) {
  std::string text;
  ToText(d, text);
  return text;
}

void Clock::ToText(const LocalDateTime& d, std::string& text) {
  // Clearing leaves the string's capacity in place, so a reused string need not allocate again; 19
  // is the length of the full form.
  text.clear();
  text.reserve(19);
  AppendPadded(text, d.year, 4);
  text += '-';
  AppendPadded(text, d.month, 2);
  text += '-';
  AppendPadded(text, d.day, 2);
  text += ' ';
  AppendPadded(text, d.hour, 2);
  text += ':';
  AppendPadded(text, d.minute, 2);
  text += ':';
  AppendPadded(text, d.second, 2);
}

std::optional<LocalDateTime> Clock::Parse(std::string_view text) {
  // YYYY-MM-DD HH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const LocalDateTime d{Digits(text, 0, 4),  Digits(text, 5, 2),  Digits(text, 8, 2),
                        Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
  // Also catches non-digits: a month of "1x" reads as -1, which lies below the range of every
  // field.
  if (!IsValid(d)) return std::nullopt;
  return d;
}

bool Clock::IsValid(const LocalDateTime& d) {
  // Must come before the chrono types, which hold month and day in a small range: an unchecked 257
  // could turn into a legal value.
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) {
    return false;
  }
  const year_month_day date{std::chrono::year{d.year} /
                            std::chrono::month{static_cast<unsigned>(d.month)} /
                            std::chrono::day{static_cast<unsigned>(d.day)}};
  // ok() knows the length of each month, so 30 February fails here although it passed the coarse
  // check above.
  return date.ok() && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 &&
         d.second >= 0 && d.second <= 59;
}

int64_t Clock::ToTicks(const LocalDateTime& d) {
  if (!IsValid(d)) {
    throw std::invalid_argument("Clock::ToTicks: " + ToText(d) +
                                " is not a date and time of the calendar; check it with IsValid");
  }
  return TicksOf(d.year, d.month, d.day, d.hour, d.minute, d.second);
}

LocalDateTime Clock::FromTicks(int64_t ticks) {
  if (ticks < 0 || ticks > kMaxTicks) {
    throw std::out_of_range("Clock::FromTicks: " + std::to_string(ticks) +
                            " ticks lie outside years 1..9999");
  }
  // One day plus 36'610'000'000 ticks gives day 1 and, from the remainder, 01:01:01, so the
  // reading is 0001-01-02 01:01:01. The range check above keeps the remainder from being negative.
  const int64_t days = ticks / kTicksPerDay;
  const int64_t inDay = ticks % kTicksPerDay;
  const year_month_day date{sys_days{std::chrono::days{days - kDaysBeforeUnixEpoch}}};
  return LocalDateTime{static_cast<int>(date.year()),
                       static_cast<int>(static_cast<unsigned>(date.month())),
                       static_cast<int>(static_cast<unsigned>(date.day())),
                       static_cast<int>(inDay / kTicksPerHour),
                       static_cast<int>(inDay % kTicksPerHour / kTicksPerMinute),
                       static_cast<int>(inDay % kTicksPerMinute / kTicksPerSecond)};
}

void Clock::SetOverride(std::optional<int64_t> ticks) {
  if (ticks) {
    if (*ticks < 0 || *ticks > kMaxTicks) {
      throw std::out_of_range("Clock::SetOverride: " + std::to_string(*ticks) +
                              " ticks lie outside years 1..9999; build them with ToTicks");
    }
    const int64_t fixed = *ticks;
    Source() = [fixed] { return fixed; };
  } else {
    Source() = nullptr;
  }
}

void Clock::SetSource(std::function<int64_t()> source) {
  Source() = std::move(source);
}

}  // namespace kg
