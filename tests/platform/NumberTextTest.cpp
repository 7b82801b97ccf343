/*
 * Pins down how numbers become text and how they are rounded, mostly through tables of a value and
 * its exact result. The formatting tests fix the layout at both ends of the plain range, the
 * precision of float against double, and the words for values that are not finite. A round trip
 * through the standard parsers then checks that the text loses nothing. Padding and half-even
 * rounding are tested apart from that, including the arguments that rounding refuses.
 */
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using kg::NumberText;

struct DoubleCase {
  double value;
  const char* text;
};

TEST(NumberText, DoublesReadAsTheirShortestPlainDecimal) {
  const DoubleCase cases[] = {
      {0.0, "0"},
      {-0.0, "-0"},
      {1.0, "1"},
      {-1.0, "-1"},
      {0.1, "0.1"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {100.0, "100"},
      {123456789.0, "123456789"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1000.0000000000001, "1000.0000000000001"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "999999999999999.9"},
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},
      {0.000012345, "0.000012345"},
  };
  // The expected text is streamed as well, so a failure names its row. A zero's sign shows in the
  // text although -0.0 == 0.0.
  for (const auto& c : cases) EXPECT_EQ(NumberText::Format(c.value), c.text) << c.text;
}

// The limits are tight: 999999999999999.9 is still plain while 1e15 is not, and 0.00001 is plain
// while 9.99e-6 is not. The exponent carries its sign and at least two digits, as in E-06.
TEST(NumberText, DoublesFromTenToTheFifteenAndBelowTenToTheMinusFiveUseAnExponent) {
  const DoubleCase cases[] = {
      {1e15, "1E+15"},       {-1e15, "-1E+15"},
      {1.5e15, "1.5E+15"},   {1234567890123456789.0, "1.2345678901234568E+18"},
      {1e100, "1E+100"},     {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {9.99e-6, "9.99E-06"}, {1.5e-6, "1.5E-06"},
      {-1.5e-6, "-1.5E-06"}, {5e-324, "5E-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText::Format(c.value), c.text) << c.text;
}

TEST(NumberText, FloatsReadInFloatPrecision) {
  EXPECT_EQ(NumberText::Format(0.1f), "0.1");
  // The same stored value widened to double shows the digits that float precision hides, so the
  // argument's type decides the text.
  EXPECT_EQ(NumberText::Format(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(NumberText::Format(1.0f), "1");
  // 16777217 is 2^24 + 1, which a float cannot hold; the literal is already 16777216 before it is
  // formatted.
  EXPECT_EQ(NumberText::Format(16777217.0f), "16777216");
  EXPECT_EQ(NumberText::Format(3.4028235e38f), "3.4028235E+38");
  EXPECT_EQ(NumberText::Format(-0.0f), "-0");
  EXPECT_EQ(NumberText::Format(2.5e-6f), "2.5E-06");
}

TEST(NumberText, EveryTextReadsBackToTheSameValue) {
  // Layout bugs (a misplaced point, a lost zero) show up as a different value on the way back.
  const double values[] = {0.5,     12.345,  1e-5,   9.999e14, 1e15,    123.456e-9,
                           7.0e-10, 42.0e20, -3.0e7, 65536.25, 1e22,    0.000123,
                           1e16,    2e-5,    1e-6,   -0.00042, 8.5e307, 2.2250738585072014e-308};
  for (const double value : values) {
    const std::string text = NumberText::Format(value);
    // Exact equality is meant, with no tolerance. The smallest value in the list is the smallest
    // normal double, since std::stod may throw std::out_of_range for subnormal ones.
    EXPECT_EQ(std::stod(text), value) << text;
  }
  const float floats[] = {0.3f, 1e-7f, 7.5e12f, 1e15f, 123.456f, -9.87e-4f};
  for (const float value : floats) {
    const std::string text = NumberText::Format(value);
    // Has to be read as a float: "0.3" parsed as a double is not equal to 0.3f.
    EXPECT_EQ(std::stof(text), value) << text;
  }
}

TEST(NumberText, NotANumberAndInfinitiesHaveWords) {
  EXPECT_EQ(NumberText::Format(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(NumberText::Format(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(NumberText::Format(-std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(NumberText::Format(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(NumberText, IntegersReadInPlainDecimal) {
  EXPECT_EQ(NumberText::Format(0), "0");
  EXPECT_EQ(NumberText::Format(-42), "-42");
  EXPECT_EQ(NumberText::Format(int64_t{1000000000000000000}), "1000000000000000000");
  // The magnitude of this value does not fit in int64_t, so negating it first would overflow.
  EXPECT_EQ(NumberText::Format(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(NumberText, PadD2GivesAtLeastTwoDigits) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {{0, "00"},      {7, "07"},
               {59, "59"},     {100, "100"},
               {-5, "-05"},    {-12, "-12"},
               {-123, "-123"}, {std::numeric_limits<int64_t>::min(), "-9223372036854775808"}};
  // The sign does not count towards the two digits: -5 gives "-05", and longer numbers are left
  // whole.
  for (const auto& c : cases) EXPECT_EQ(NumberText::PadD2(c.value), c.text) << c.text;
}

// Scaling by ten before rounding would turn 0.35 and 0.45 into exact ties, 3.5 and 4.5, and give
// 0.4 for both; the table wants 0.3 and 0.5. True ties such as 0.25 go to the even digit. In the
// last row, 2^52 + 1, a double has no fraction bits left, so adding a half would change the
// number.
TEST(NumberText, RoundHalfEvenDecidesOnTheStoredValue) {
  const struct {
    double value;
    int decimals;
    double rounded;
  } cases[] = {
      {2.5, 0, 2.0},
      {3.5, 0, 4.0},
      {-2.5, 0, -2.0},
      {-3.5, 0, -4.0},
      {0.5, 0, 0.0},
      {1.5, 0, 2.0},
      {2.4999999999999996, 0, 2.0},
      {2.5000000000000004, 0, 3.0},
      {999.5, 0, 1000.0},
      {0.25, 1, 0.2},
      {0.75, 1, 0.8},
      {-0.25, 1, -0.2},
      {0.35, 1, 0.3},  // stored as 0.34999999999999997779...
      {0.45, 1, 0.5},  // stored as 0.45000000000000001110...
      {12.345, 1, 12.3},
      {99.95, 1, 100.0},
      {0.125, 2, 0.12},
      {0.375, 2, 0.38},
      {4503599627370497.0, 0, 4503599627370497.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText::RoundHalfEven(c.value, c.decimals), c.rounded)
        << c.value << " to " << c.decimals;
  }
}

TEST(NumberText, RoundHalfEvenPassesThroughWhatCannotBeRounded) {
  EXPECT_TRUE(std::isnan(NumberText::RoundHalfEven(std::nan(""), 1)));
  EXPECT_EQ(NumberText::RoundHalfEven(-std::numeric_limits<double>::infinity(), 0),
            -std::numeric_limits<double>::infinity());
  // The result is a negative zero, which compares equal to zero, so the sign bit is tested
  // instead.
  EXPECT_TRUE(std::signbit(NumberText::RoundHalfEven(-0.4, 0)));
  EXPECT_THROW(NumberText::RoundHalfEven(1.0, -1), std::out_of_range);
  EXPECT_THROW(NumberText::RoundHalfEven(1.0, 16), std::out_of_range);
}

}  // namespace
