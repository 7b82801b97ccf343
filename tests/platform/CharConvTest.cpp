// The floating-point from_chars that the web build adds must read every text exactly as the
// standard library's does: the same value, the same end, the same error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/base/CharConv.h"

namespace {

// The texts mix full reads, reads that stop early, refusals and range errors. "1e" reads 1 and
// stops before the "e", "0x10" reads 0 and stops at the "x", while "+1" and " 1" are refused
// because from_chars takes neither a plus sign nor leading space. "3.4028236e38" fits a double but
// rounds past the largest float.
const char* const kTexts[] = {
    "0",
    "-0",
    "1.5",
    "12345.678",
    ".5",
    "5.",
    "-.25e-3",
    "1e10",
    "1E+10",
    "1e",
    "1e+",
    "2.5x",
    "0x10",
    "+1",
    " 1",
    "",
    "-",
    ".",
    "e5",
    "inf",
    "-INF",
    "infinity",
    "infinit",
    "nan",
    "NaN(123)",
    "nan(",
    "1e400",
    "-1e400",
    "1e-400",
    "3.4028236e38",
    "0.1",
    "0.30000000000000004",
    "1.17549435e-38",
    "123abc",
};

template <class Real>
void ExpectSameAsStandard(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // No text in the table reads as -7, so the comparison below also shows whether a failed read
  // touched the output: the standard leaves it as it was.
  Real ours = Real(-7), theirs = Real(-7);
  const auto a = kg::FloatFromChars(first, last, ours);
  const auto b = std::from_chars(first, last, theirs);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  EXPECT_EQ(a.ptr - first, b.ptr - first) << '"' << text << '"';
  // A NaN may carry different sign and payload bits and still be the right answer, so it is
  // compared by kind and not by bits.
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
  } else {
    // Bit for bit: the sign of a zero and the last place of the rounding both count.
    EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0)
        << '"' << text << "\": " << ours << " vs " << theirs;
  }
}

TEST(CharConv, FloatFromCharsReadsEveryTextAsTheStandardLibraryDoes) {
  for (const char* t : kTexts) {
    ExpectSameAsStandard<double>(t);
    ExpectSameAsStandard<float>(t);
  }
}

TEST(CharConv, FloatFromCharsReadsOnlyWithinTheGivenRange) {
  // The text goes on past `last`: a terminated-string parser would read "1.25".
  const char text[] = "1.25";
  double v = 0;
  // The range holds just "1.", and a point with no digit after it belongs to the number, so the
  // end is past the point.
  const auto r = kg::FloatFromChars(text, text + 2, v);
  EXPECT_EQ(r.ec, std::errc());
  EXPECT_EQ(r.ptr, text + 2);
  EXPECT_EQ(v, 1.0);
}

}  // namespace

namespace {

// The format pack is passed on as it comes: empty for the shortest form, a chars_format alone, or
// a chars_format with a precision.
template <class Real, class... Format>
void ExpectSameText(Real value, Format... format) {
  // The longest text here is 5e-324 in fixed form, 326 characters, so neither call runs out of
  // room.
  char ours[400], theirs[400];
  const auto a = kg::FloatToChars(ours, ours + sizeof ours, value, format...);
  const auto b = std::to_chars(theirs, theirs + sizeof theirs, value, format...);
  ASSERT_EQ(a.ec, b.ec);
  // to_chars writes no terminator, so each string is built from the returned end.
  EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << value;
}

TEST(CharConv, FloatToCharsWritesWhatTheStandardLibraryWrites) {
  // The values include the smallest subnormal, the largest finite double and exact ties: 2.5 at
  // precision 0 and 0.125 at precision 2 lie halfway between two outputs.
  const double doubles[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            1.5,
                            100.0,
                            123.456,
                            1e15,
                            1e16,
                            1e21,
                            1e22,
                            1e-5,
                            1.234e-7,
                            5e-324,
                            1.7976931348623157e308,
                            9007199254740993.0,
                            2.5,
                            0.125,
                            1e23,
                            4.35,
                            0.3,
                            1234567.0};
  const float floats[] = {0.0f,        1.0f, 0.1f,  3.4028235e38f, 1e-45f,
                          16777216.0f, 0.3f, 1e10f, 123.45f,       7e-10f};
  for (double d : doubles) {
    ExpectSameText(d);
    ExpectSameText(d, std::chars_format::scientific);
    ExpectSameText(d, std::chars_format::fixed);
    ExpectSameText(d, std::chars_format::general);
    for (int precision : {0, 1, 2, 6, 15}) ExpectSameText(d, std::chars_format::fixed, precision);
  }
  for (float f : floats) {
    ExpectSameText(f);
    ExpectSameText(f, std::chars_format::scientific);
  }
  // Many values spread over every exponent: shortest digits are easy to get wrong by one.
  uint64_t x = 88172645463325252ull;
  // The seed is fixed, so each run tests the same sequence and a failure can be repeated.
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    double d;
    std::memcpy(&d, &x, sizeof d);
    if (!std::isfinite(d)) continue;
    ExpectSameText(d);
    const float f = static_cast<float>(d);
    if (std::isfinite(f)) ExpectSameText(f);
  }
}

TEST(CharConv, FloatToCharsReportsAShortBuffer) {
  char small[3];
  const auto r = kg::FloatToChars(small, small + sizeof small, 123.456);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
}

}  // namespace
