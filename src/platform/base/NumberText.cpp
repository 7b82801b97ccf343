#include "platform/base/NumberText.h"

#include <cmath>
#include <stdexcept>
#include <system_error>
#include "platform/base/CharConv.h"

namespace kg {
namespace {

constexpr int kExponentFrom = 15;   // 1e15 and above are written with an exponent
constexpr int kExponentBelow = -5;  // so are magnitudes below 1e-5

// Lays out the shortest round-trip digits of a finite value. Taking them from the scientific
// form keeps one code path for both precisions; the plain shortest form of to_chars picks fixed
// or scientific by length, which is not the rule the game's texts follow.
template <class T>
std::string FormatFloating(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (ec != std::errc()) throw std::logic_error("NumberText: a float did not fit its buffer");

  // buffer holds [-]d[.ddd]e(+|-)XX
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::string digits;
  while (*p != 'e') {
    if (*p != '.') digits.push_back(*p);
    ++p;
  }
  ++p;
  int exponent = 0;
  const bool exponentNegative = *p == '-';
  ++p;
  std::from_chars(p, end, exponent);
  if (exponentNegative) exponent = -exponent;

  std::string text = negative ? "-" : "";
  if (exponent >= kExponentFrom || exponent < kExponentBelow) {
    text += digits[0];
    if (digits.size() > 1) text += '.' + digits.substr(1);
    text += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (exponent >= 0) {
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integerDigits) {
      text += digits + std::string(integerDigits - digits.size(), '0');
    } else {
      text += digits.substr(0, integerDigits) + '.' + digits.substr(integerDigits);
    }
  } else {
    text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  return text;
}

}  // namespace

std::string NumberText::Format(double value) {
  return FormatFloating(value);
}

std::string NumberText::Format(float value) {
  return FormatFloating(value);
}

std::string NumberText::Format(int64_t value) {
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::string NumberText::PadD2(int64_t value) {
  std::string text = Format(value);
  const size_t signLength = value < 0 ? 1 : 0;
  if (text.size() - signLength < 2) text.insert(signLength, 1, '0');
  return text;
}

double NumberText::RoundHalfEven(double value, int decimals) {
  if (decimals < 0 || decimals > 15) {
    throw std::out_of_range("NumberText::RoundHalfEven: decimals " + std::to_string(decimals) +
                            " is outside 0..15; round to at most 15 places");
  }
  if (!std::isfinite(value)) return value;
  // From 2^52 up every double is a whole number: nothing to round, and no 300-digit text.
  if (std::fabs(value) >= 4503599627370496.0) return value;

  // to_chars with a precision rounds the exact binary value, ties to even, which is exactly the
  // rule; scaling by 10^decimals in floating point first would round twice and move ties.
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) throw std::logic_error("NumberText: a rounded value did not fit");
  double rounded = 0;
  std::from_chars(buffer, end, rounded);
  return rounded;
}

}  // namespace kg
