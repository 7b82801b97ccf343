#pragma once
// <algorithm>, with the range algorithms the game uses added where the standard library has
// none (the web build's). Only what is used is here; add the next one the same way.
#include <algorithm>
#include <iterator>

#if !defined(__cpp_lib_ranges)
namespace std::ranges {
template <class Range, class T>
constexpr auto find(Range&& range, const T& value) {
  return std::find(std::begin(range), std::end(range), value);
}
}  // namespace std::ranges
#endif
