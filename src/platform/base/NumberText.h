#pragma once

#include <cstdint>
#include <string>

namespace kg {

// The number texts the game writes into its labels. They never depend on the device's locale:
// a point separates decimals, there are no thousands separators.
class NumberText {
 public:
  // The shortest decimal that reads back to the same value in the value's own precision, so a
  // float 0.1f gives "0.1" where its double widening would give "0.10000000149011612".
  // No trailing zeros (1.0 gives "1"); exponent form from 1e15 up and below 1e-5 in magnitude
  // ("1E+15", "1.5E-06", at least two exponent digits); negative zero keeps its sign ("-0").
  // NaN gives "NaN", the infinities "Infinity" and "-Infinity".
  static std::string Format(double value);
  static std::string Format(float value);
  static std::string Format(int64_t value);
  static std::string Format(int value) { return Format(static_cast<int64_t>(value)); }

  // At least two digits, zero-padded; longer numbers in full; the sign before the digits ("-05").
  static std::string PadD2(int64_t value);

  // Rounds to `decimals` places (0 to 15), halves to the even neighbour, decided on the exact
  // binary value: 0.25 is stored exactly and gives 0.2, while 0.35 is stored as 0.34999... and
  // gives 0.3. The result is the double nearest to the rounded decimal. NaN and the infinities
  // come back unchanged; `decimals` outside 0..15 throws std::out_of_range.
  static double RoundHalfEven(double value, int decimals = 0);
};

}  // namespace kg
