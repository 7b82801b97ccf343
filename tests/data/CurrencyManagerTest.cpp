/*
 * Pins down the exact texts and numbers CurrencyManager gives for money amounts, durations and
 * time away. The formatting tests run tables of inputs and expected texts, with edge cases around
 * each change of unit. The time-away tests share a fixture that holds the runtime's clock at a
 * fixed noon, and some move that clock before asking again.
 */
#include "data/CurrencyManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/base/Clock.h"
#include "platform/run/Runtime.h"

namespace {

struct ConvertCase {
  double amount;
  const char* text;
};

// Takes a pointer range so tables of different lengths can share it; a mismatch is reported with
// its amount and the remaining rows still run.
void ExpectConverts(const ConvertCase* begin, const ConvertCase* end) {
  for (const ConvertCase* c = begin; c != end; ++c) {
    EXPECT_EQ(CurrencyManager::Convert(c->amount), c->text) << "amount " << c->amount;
  }
}

TEST(CurrencyManager, ConvertShortensAmountsAsTheHudShowsThem) {
  const ConvertCase cases[] = {
      {0, "0"},         {999, "999"},    {999.5, "1000"},  {1000, "1K"},      {1500, "1.5K"},
      {12345, "12.3K"}, {99999, "100K"}, {123456, "123K"}, {999999, "1000K"}, {1234567, "1.2M"},
      {2.5e9, "2.5B"},  {1e15, "1aa"},   {-1500, "-1500"},
  };
  ExpectConverts(std::begin(cases), std::end(cases));
}

// The suffix is chosen before rounding and not revisited: 999500 becomes 999.5 with K, then rounds
// to 1000, so the text is "1000K" and not "1M". After T the letter pairs advance by one for each
// factor of 1000, from aa at 1e15 to az at 1e90.
TEST(CurrencyManager, ConvertRoundsHalvesToEvenAfterChoosingTheSuffix) {
  const ConvertCase cases[] = {
      {0.5, "0"},
      {1.5, "2"},
      {2.5, "2"},
      {3.5, "4"},
      {999.4, "999"},
      {1050, "1.1K"},  // 1.05 is stored just above the half
      {1250, "1.2K"},  // 1.25 is exact: to the even neighbour
      {1350, "1.4K"},
      {99949, "99.9K"},
      {99950, "100K"},  // v < 100 picks one decimal; the
                        // rounding then reaches 100
      {100000, "100K"},
      {998500, "998K"},
      {999500, "1000K"},
      {1e6, "1M"},
      {1e9, "1B"},
      {1e12, "1T"},
      {1.23e16, "12.3aa"},
      {1e18, "1ab"},
      {4.5e89, "450ay"},
      {1e90, "1az"},
      {1.5e90, "1.5az"},
      {999e90, "999az"},
  };
  ExpectConverts(std::begin(cases), std::end(cases));
}

TEST(CurrencyManager, ConvertWritesNegativeAmountsWholeWithoutASuffix) {
  const ConvertCase cases[] = {
      {-0.3, "0"},  // not "-0"
      {-2.5, "-2"},
      {-1e6, "-1000000"},
      {-1e20, "-1E+20"},
  };
  ExpectConverts(std::begin(cases), std::end(cases));
}

// Amounts from 1e93 up are still divided by 1e90 but get no suffix, so 1.234567e96 reads "1234567"
// and the largest double keeps exponent 308 - 90 = 218.
TEST(CurrencyManager, ConvertPastTheLastSuffixGivesTheUnroundedNumber) {
  const ConvertCase cases[] = {
      {1e93, "1000.0000000000001"},  // 10^93 / 10^90 is not exactly 1000 in doubles
      {1e95, "100000"},
      {1.234567e96, "1234567"},
      {std::numeric_limits<double>::max(), "1.797693134862316E+218"},
  };
  ExpectConverts(std::begin(cases), std::end(cases));
}

TEST(CurrencyManager, ConvertOfNonNumbersGivesAWord) {
  EXPECT_EQ(CurrencyManager::Convert(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(CurrencyManager::Convert(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(CurrencyManager::Convert(-std::numeric_limits<double>::infinity()), "-Infinity");
}

struct TimeCase {
  int second;
  const char* text;
};

// With a single unit the separating space stays, as in "1m ". A negative input shows only its
// seconds remainder: -125 % 60 is -5.
TEST(CurrencyManager, ConvertTimeShowsTheTwoLargestUnits) {
  const TimeCase cases[] = {
      {0, "0s"},
      {59, "59s"},
      {60, "1m "},
      {61, "1m 1s"},
      {3599, "59m 59s"},
      {3600, "1h "},
      {3661, "1h 1m"},
      {86399, "23h 59m"},
      {86400, "1d "},
      {86460, "1d "},  // the minute is not the second-largest unit
      {90061, "1d 1h"},
      {100 * 86400, "100d "},
      {INT_MAX, "24855d 3h"},
      {-5, "-5s"},
      {-125, "-5s"},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrencyManager::ConvertTime(c.second), c.text) << c.second;
}

// Hours appear from 3600 and days from 86400. Two digits is a minimum width, so 100 days keeps all
// three.
TEST(CurrencyManager, ConvertTime2ShowsAClockOfTwoDigitFields) {
  const TimeCase cases[] = {
      {0, "00:00"},
      {59, "00:59"},
      {187, "03:07"},
      {3599, "59:59"},
      {3600, "01:00:00"},
      {3723, "01:02:03"},
      {86399, "23:59:59"},
      {86400, "01:00:00:00"},
      {100 * 86400, "100:00:00:00"},
      {INT_MAX, "24855:03:14:07"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CurrencyManager::ConvertTime2(c.second), c.text) << c.second;
}

class CurrencyManagerOffline : public ::testing::Test {
 protected:
  static constexpr int64_t kSecond = kg::Clock::kTicksPerSecond;
  const int64_t noon = kg::Clock::ToTicks({2024, 3, 1, 12, 0, 0});
  kg::Runtime runtime;

  // Each test gets a new fixture, so a clock moved in one test does not carry into the next.
  void SetUp() override { runtime.SetNow(noon); }
};

// A saved time ahead of the clock counts as negative. The last two rows cross 29 February 2024,
// hence two days from the 28th and 366 from the year before.
TEST_F(CurrencyManagerOffline, CountsTheSecondsSinceTheSavedTime) {
  const struct {
    const char* saved;
    int seconds;
  } cases[] = {
      {"2024-03-01 11:58:30", 90},        {"2024-03-01 12:00:00", 0},
      {"2024-03-01 12:01:00", -60},       {"2024-02-29 12:00:00", 86400},
      {"2024-02-28 12:00:00", 2 * 86400}, {"2023-03-01 12:00:00", 366 * 86400},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrencyManager::Offline(c.saved), c.seconds) << c.saved;
}

TEST_F(CurrencyManagerOffline, ReadsWhatTheSaveWrites) {
  // The text must be made before the clock moves, or the gap would be 0 instead of 42.
  const std::string saved = kg::Clock::ToText(kg::Clock::Now());
  runtime.SetNow(noon + 42 * kSecond);
  EXPECT_EQ(CurrencyManager::Offline(saved), 42);
}

TEST_F(CurrencyManagerOffline, RoundsPartSecondsHalvesToEven) {
  const struct {
    int64_t nowAfterSave;
    int seconds;
  } cases[] = {
      {90 * kSecond + kSecond / 2, 90},
      {91 * kSecond + kSecond / 2, 92},
      {90 * kSecond + kSecond / 2 - 1, 90},
      {90 * kSecond + kSecond / 2 + 1, 91},
      {-(kSecond + kSecond / 2), -2},
      {-(kSecond / 2), 0},
      {-(kSecond / 2 + 1), -1},
  };
  for (const auto& c : cases) {
    runtime.SetNow(noon + c.nowAfterSave);
    EXPECT_EQ(CurrencyManager::Offline("2024-03-01 12:00:00"), c.seconds) << c.nowAfterSave;
  }
}

// 30 February has the right layout but is no real date, so it is refused like the malformed texts.
TEST_F(CurrencyManagerOffline, TextsThatAreNoSavedTimeGiveZero) {
  for (const char* text :
       {"", "yesterday", "2024-02-30 12:00:00", "2024-03-01", "01/03/2024 12:00"}) {
    EXPECT_EQ(CurrencyManager::Offline(text), 0) << '"' << text << '"';
  }
}

TEST_F(CurrencyManagerOffline, AGapBeyondTheIntRangeStopsAtItsEnd) {
  EXPECT_EQ(CurrencyManager::Offline("0001-01-01 00:00:00"), INT_MAX);
  EXPECT_EQ(CurrencyManager::Offline("9999-12-31 23:59:59"), INT_MIN);
  // Just inside: 2^31 - 1 seconds is about 68 years.
  runtime.SetNow(kg::Clock::ToTicks({2000, 1, 1, 0, 0, 0}) + int64_t{INT_MAX} * kSecond);
  EXPECT_EQ(CurrencyManager::Offline("2000-01-01 00:00:00"), INT_MAX);
  // One second less must come back unchanged, which shows that the limit starts at INT_MAX and not
  // before it.
  runtime.SetNow(kg::Clock::ToTicks({2000, 1, 1, 0, 0, 0}) + (int64_t{INT_MAX} - 1) * kSecond);
  EXPECT_EQ(CurrencyManager::Offline("2000-01-01 00:00:00"), INT_MAX - 1);
}

}  // namespace
