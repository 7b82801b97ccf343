/*
 * Checks the conversions between a calendar date and time, its saved text and its tick count, and
 * then where the clock gets the present time. The conversion tests go there and back, so a mistake
 * in one direction shows unless the other mirrors it; fixed tick values pin down the scale itself.
 * The present time comes from the device unless a fixed value or a source function replaces it.
 * That replacement is static state shared by all tests, which is why each one runs inside the
 * fixture.
 */
#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/run/Runtime.h"

namespace {

using kg::Clock;
using kg::LocalDateTime;

class ClockTest : public ::testing::Test {
 protected:
  // Puts the clock back to the device's after each test, with every other static.
  kg::Runtime runtime;
};

TEST_F(ClockTest, TextsReadBackToTheSameDateAndTime) {
  // The rows cover zero padding of short fields, leap days, including the one in a century year
  // divisible by 400, and both ends of the calendar, years 1 and 9999.
  const struct {
    LocalDateTime dateTime;
    const char* text;
  } cases[] = {
      {{2024, 3, 9, 7, 5, 3}, "2024-03-09 07:05:03"},
      {{2024, 2, 29, 23, 59, 59}, "2024-02-29 23:59:59"},
      {{2000, 2, 29, 0, 0, 0}, "2000-02-29 00:00:00"},
      {{1, 1, 1, 0, 0, 0}, "0001-01-01 00:00:00"},
      {{9999, 12, 31, 23, 59, 59}, "9999-12-31 23:59:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Clock::ToText(c.dateTime), c.text);
    const auto parsed = Clock::Parse(c.text);
    // An assertion that ends the test, because the next line dereferences the optional.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.dateTime) << c.text;
    EXPECT_EQ(Clock::FromTicks(Clock::ToTicks(c.dateTime)), c.dateTime) << c.text;
  }
}

TEST_F(ClockTest, ParseRefusesAnythingButARealDateAndTimeInTheSavedForm) {
  // Some rows have the right shape but name no real moment; others break the form. "+024" and "-1"
  // keep the full 19 characters, so a length check alone would let them by: a sign is no digit
  // here.
  const char* const texts[] = {
      "",
      "2023-02-29 12:00:00",  // not a leap year
      "1900-02-29 12:00:00",  // a century, not a leap year
      "2024-04-31 12:00:00",
      "2024-13-01 12:00:00",
      "2024-00-10 12:00:00",
      "2024-01-00 12:00:00",
      "0000-01-01 00:00:00",
      "2024-01-01 24:00:00",
      "2024-01-01 23:60:00",
      "2024-01-01 23:59:60",
      "2024-01-01T12:00:00",
      "2024/01/01 12:00:00",
      "2024-1-01 12:00:00",
      "2024-01-01 12:00",
      " 2024-01-01 12:00:00",
      "2024-01-01 12:00:00 ",
      "2024-01-01 12:00:00Z",
      "+024-01-01 12:00:00",
      "2024-01-01 -1:00:00",
      "3/9/2024 7:05:03 AM",
  };
  for (const char* text : texts) EXPECT_FALSE(Clock::Parse(text).has_value()) << '"' << text << '"';
}

TEST_F(ClockTest, TicksCountFromTheFirstDayOfYearOne) {
  EXPECT_EQ(Clock::ToTicks({1, 1, 1, 0, 0, 0}), 0);
  EXPECT_EQ(Clock::ToTicks({1, 1, 2, 0, 0, 1}), Clock::kTicksPerDay + Clock::kTicksPerSecond);
  // There are 719,162 days from the first day of year one to this date. Times 86,400 seconds, that
  // leaves 10,000,000 ticks to a second.
  EXPECT_EQ(Clock::ToTicks({1970, 1, 1, 0, 0, 0}), 621'355'968'000'000'000);
  EXPECT_EQ(Clock::FromTicks(Clock::kMaxTicks), (LocalDateTime{9999, 12, 31, 23, 59, 59}));
  // Across the end of February a leap year has one day more.
  EXPECT_EQ(Clock::ToTicks({2024, 3, 1, 0, 0, 0}) - Clock::ToTicks({2024, 2, 28, 0, 0, 0}),
            2 * Clock::kTicksPerDay);
  EXPECT_EQ(Clock::ToTicks({2023, 3, 1, 0, 0, 0}) - Clock::ToTicks({2023, 2, 28, 0, 0, 0}),
            Clock::kTicksPerDay);
  // The part below a second is dropped, not rounded.
  EXPECT_EQ(Clock::FromTicks(Clock::kTicksPerSecond - 1), (LocalDateTime{1, 1, 1, 0, 0, 0}));
}

TEST_F(ClockTest, ConversionsRefuseReadingsOutsideTheCalendar) {
  EXPECT_THROW(Clock::ToTicks({2023, 2, 29, 0, 0, 0}), std::invalid_argument);
  EXPECT_THROW(Clock::ToTicks({2024, 1, 1, 0, 0, 60}), std::invalid_argument);
  // A tick count outside the calendar throws out_of_range, while a date that does not exist throws
  // invalid_argument.
  EXPECT_THROW(Clock::FromTicks(-1), std::out_of_range);
  EXPECT_THROW(Clock::FromTicks(Clock::kMaxTicks + 1), std::out_of_range);
  EXPECT_THROW(Clock::SetOverride(-1), std::out_of_range);
}

TEST_F(ClockTest, AnOverrideFixesNowUntilItIsCleared) {
  // The extra 1234 ticks are far less than a second: NowTicks must return them and Now must drop
  // them.
  const int64_t fixed = Clock::ToTicks({2024, 2, 29, 18, 30, 0}) + 1234;
  Clock::SetOverride(fixed);
  EXPECT_EQ(Clock::NowTicks(), fixed);
  EXPECT_EQ(Clock::Now(), (LocalDateTime{2024, 2, 29, 18, 30, 0}));

  int64_t simulated = fixed;
  // The source takes over from the fixed value without a clearing in between. It refers to a local
  // variable, so it must be out of use before the test body ends; the clearing below sees to that.
  Clock::SetSource([&simulated] { return simulated; });
  // Nothing is set again after this change, so the next reading is right only if the source is
  // asked anew: 18:30:00 plus 90 seconds is 18:31:30.
  simulated += 90 * Clock::kTicksPerSecond;
  EXPECT_EQ(Clock::Now(), (LocalDateTime{2024, 2, 29, 18, 31, 30}));

  Clock::SetOverride(std::nullopt);
  EXPECT_NE(Clock::Now(), (LocalDateTime{2024, 2, 29, 18, 31, 30}));
}

TEST_F(ClockTest, WithoutAnOverrideNowIsTheDevicesLocalTime) {
  // The same fine clock as the one under test: time() reads a coarse clock that can lag the
  // fine one by a few milliseconds across a second's boundary.
  const std::time_t before = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const int64_t now = Clock::NowTicks();
  const std::time_t after = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  ASSERT_NE(localtime_r(&before, &local), nullptr);
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  const int64_t low = Clock::ToTicks({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                      local.tm_hour, local.tm_min, local.tm_sec});
  ASSERT_NE(localtime_r(&after, &local), nullptr);
  // The bounds are whole seconds but the reading is finer, so the upper one is the start of the
  // following second. If both outer readings fall in 12:00:05, any tick from 12:00:05 up to but
  // not including 12:00:06 passes.
  const int64_t high = Clock::ToTicks({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                       local.tm_hour, local.tm_min, local.tm_sec}) +
                       Clock::kTicksPerSecond;
  EXPECT_GE(now, low);
  EXPECT_LT(now, high);
}

}  // namespace
