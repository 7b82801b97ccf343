#pragma once
// <charconv>, with floating-point std::from_chars and std::to_chars added where the standard
// library lacks them (the web build's). The added from_chars overloads follow the standard's rules
// for chars_format::general: no leading whitespace or '+', no hexadecimal, "inf" and "nan"
// accepted, the value left as it was on an error, result_out_of_range when the number does not fit.
// The conversion itself is the C library's strtod/strtof, which round correctly; to_chars is built
// on its printf, which expands the binary value exactly.
#include <charconv>

namespace kg {
// The shim's own parser, built on every platform so the native tests hold it to the standard
// library's std::from_chars.
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
// to_chars of a double or float: the shortest text that reads back to the value, in the
// standard's plain form (fixed or scientific, whichever is shorter) or in `fmt`; with a
// precision, exactly rounded.
std::to_chars_result FloatToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format fmt);
std::to_chars_result FloatToChars(char* first, char* last, float value, std::chars_format fmt);
std::to_chars_result FloatToChars(char* first, char* last, double value, std::chars_format fmt,
                                  int precision);
}  // namespace kg

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define KG_FLOAT_FROM_CHARS_SHIM 1
namespace std {
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format fmt = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format fmt = chars_format::general);
inline to_chars_result to_chars(char* first, char* last, double value) {
  return kg::FloatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return kg::FloatToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
  return kg::FloatToChars(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
  return kg::FloatToChars(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt,
                                int precision) {
  return kg::FloatToChars(first, last, value, fmt, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt,
                                int precision) {
  return kg::FloatToChars(first, last, static_cast<double>(value), fmt, precision);
}
}  // namespace std
#endif
