#pragma once
// <bit>, with std::bit_cast added where the standard library lacks it (the web build's); the
// compiler's builtin does the work either way.
#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
