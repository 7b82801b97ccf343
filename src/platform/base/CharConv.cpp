/*
 * Converts float and double to and from text with the C library's printf and strtod family, behind
 * the std::to_chars and std::from_chars result types. Reading first measures the accepted prefix
 * and then converts only that. Writing without a precision searches for the shortest digits that
 * read back to the same value, using the reading half as its check, and then picks a notation.
 * Writing with a precision goes straight to printf.
 */
#include "platform/base/CharConv.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the longest prefix of [first, last) that the standard's grammar accepts, or 0.
size_t Accepted(const char* first, const char* last) {
  const char* p = first;
  // Only a minus sign is taken. A leading '+' or space gives length 0, although strtod itself
  // would accept both.
  if (p != last && *p == '-') ++p;
  auto word = [&](const char* w) {
    const char* q = p;
    for (; *w; ++w, ++q)
      if (q == last || (*q | 0x20) != *w) return static_cast<const char*>(nullptr);
    return q;
  };
  // The longer word is tried first; otherwise "infinity" would match as "inf" and leave "inity"
  // unread.
  if (const char* q = word("infinity")) return static_cast<size_t>(q - first);
  if (const char* q = word("inf")) return static_cast<size_t>(q - first);
  if (const char* q = word("nan")) {
    // nan(chars) is part of the number only with its closing parenthesis.
    if (q != last && *q == '(') {
      const char* r = q + 1;
      auto inName = [](char c) {
        return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_';
      };
      while (r != last && inName(*r)) ++r;
      // "nan(ab)" has length 7, while "nan(ab" falls back to 3.
      if (r != last && *r == ')') q = r + 1;
    }
    return static_cast<size_t>(q - first);
  }
  const char* digits = p;
  while (p != last && IsDigit(*p)) ++p;
  bool any = p != digits;
  if (p != last && *p == '.') {
    ++p;
    const char* frac = p;
    while (p != last && IsDigit(*p)) ++p;
    any = any || p != frac;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
  if (!any) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    const char* expDigits = e;
    while (e != last && IsDigit(*e)) ++e;
    if (e != expDigits) p = e;  // a bare 'e' is not part of the number
  }
  return static_cast<size_t>(p - first);
}

template <class Real, class Convert>
std::from_chars_result Parse(const char* first, const char* last, Real& value, Convert convert) {
  const size_t n = Accepted(first, last);
  if (n == 0) return {first, std::errc::invalid_argument};
  // strtod needs a terminated string, and only the accepted prefix (so "0x10" stays "0").
  const std::string text(first, n);
  // strtod and strtof set errno on a range error but do not clear it on success, so an old ERANGE
  // must go first.
  errno = 0;
  char* end = nullptr;
  const Real parsed = convert(text.c_str(), &end);
  // ERANGE may also be set for a subnormal result, which is still usable. Only overflow to
  // infinity and underflow to zero are errors, and both leave `value` untouched.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
    return {first + n, std::errc::result_out_of_range};
  value = parsed;
  return {first + n, std::errc()};
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  // Text that does not fit is not written in part. On success there is no terminating zero; the
  // returned pointer marks the end.
  if (last - first < static_cast<std::ptrdiff_t>(text.size()))
    return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

std::string Printf(const char* format, int precision, double value) {
  char buffer[512];
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
  // snprintf returns the full length without the terminator, so a result of 512 or more means the
  // text was cut and is printed again below.
  if (n >= 0 && n < static_cast<int>(sizeof buffer)) return std::string(buffer, n);
  // Fixed notation of a huge value: up to 309 digits and the precision.
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), format, precision, value);
  big.resize(static_cast<size_t>(n));
  return big;
}

std::string NonFinite(double value) {
  // A NaN compares false with 0, so its sign has to come from the sign bit.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return value < 0 ? "-inf" : "inf";
}

// The shortest scientific text ("d.ddde+XX") that reads back to `value` as a Real: printf
// rounds correctly at each length, so the first length that reads back is the shortest.
template <class Real>
std::string ShortestScientific(Real value) {
  // 9 significant digits identify every float and 17 every double, so the loop ends with a text
  // that reads back.
  const int most = std::is_same_v<Real, float> ? 9 : 17;
  std::string text;
  for (int digits = 1; digits <= most; ++digits) {
    // One digit stands before the point, so the precision is one less than the digit count.
    text = Printf("%.*e", digits - 1, static_cast<double>(value));
    Real back = 0;
    // Reads back as Real, not as double: for the float nearest 0.1 the text "1e-01" already
    // matches, though as a double it would not.
    if (kg::FloatFromChars(text.data(), text.data() + text.size(), back).ec == std::errc() &&
        back == value)
      break;
  }
  return text;
}

// The same digits written without an exponent. A whole number is written with all its digits,
// exactly (1e23 is 99999999999999991611392), as the standard asks.
std::string AsFixed(const std::string& scientific, double value) {
  const size_t e = scientific.find('e');
  const bool negative = scientific[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (scientific[i] != '.') digits.push_back(scientific[i]);
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  // No digit falls after the point, so the value is whole: "1.5e+01" has two digits and exponent
  // 1, and printf writes 15.
  if (exponent >= static_cast<int>(digits.size()) - 1) return Printf("%.*f", 0, value);
  std::string out = negative ? "-" : "";
  if (exponent >= 0) {
    // Digits before the point: "1.25e+01" gives digits 125 and whole 2, so the text is 12.5.
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole)
      out += digits + std::string(whole - digits.size(), '0');
    else
      out += digits.substr(0, whole) + '.' + digits.substr(whole);
  } else {
    // "2.5e-03" has exponent -3, which puts two zeros after the point: 0.0025.
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

template <class Real>
std::to_chars_result ToChars(char* first, char* last, Real value, bool plain,
                             std::chars_format fmt) {
  if (!std::isfinite(value)) return Put(first, last, NonFinite(value));
  const std::string sci = ShortestScientific(value);
  if (!plain && fmt == std::chars_format::scientific) return Put(first, last, sci);
  const std::string fixed = AsFixed(sci, static_cast<double>(value));
  if (!plain && fmt == std::chars_format::fixed) return Put(first, last, fixed);
  // A tie goes to fixed: 10000 and 1e+04 are both five characters, so 10000 is written, while
  // 100000 becomes 1e+05.
  if (plain) return Put(first, last, fixed.size() <= sci.size() ? fixed : sci);
  // general: %g's rule with its default precision of 6, on the shortest digits.
  const int exponent = std::atoi(sci.c_str() + sci.find('e') + 1);
  // Exponents -4 to 5 stay fixed: 0.0001 is written out, 1234567 becomes 1.234567e+06.
  return Put(first, last, exponent < -4 || exponent >= 6 ? sci : fixed);
}

}  // namespace

namespace kg {

std::to_chars_result FloatToChars(char* first, char* last, double value) {
  return ToChars(first, last, value, true, std::chars_format::general);
}

// Needs its own overload: a float widened to double would be searched for double's digits, and
// 0.1f would no longer print as 0.1.
std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return ToChars(first, last, value, true, std::chars_format::general);
}

std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format fmt) {
  return ToChars(first, last, value, false, fmt);
}

std::to_chars_result FloatToChars(char* first, char* last, float value, std::chars_format fmt) {
  return ToChars(first, last, value, false, fmt);
}

std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format fmt,
                                  int precision) {
  if (!std::isfinite(value)) return Put(first, last, NonFinite(value));
  const char* format = fmt == std::chars_format::scientific ? "%.*e"
                       : fmt == std::chars_format::fixed    ? "%.*f"
                                                            : "%.*g";
  // printf takes a negative precision as missing and would use 6, so it is raised to 0 here.
  return Put(first, last, Printf(format, std::max(precision, 0), value));
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  // strtof rounds once, straight to float; strtod followed by a narrowing cast could round twice
  // and miss the nearest float.
  return Parse(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

}  // namespace kg

#ifdef KG_FLOAT_FROM_CHARS_SHIM
namespace std {

// Compiled only under KG_FLOAT_FROM_CHARS_SHIM; calls to std::from_chars then follow the same
// prefix and range rules as FloatFromChars.
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
  return kg::FloatFromChars(first, last, value);
}

from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
  return kg::FloatFromChars(first, last, value);
}

}  // namespace std
#endif
