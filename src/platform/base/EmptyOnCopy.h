#pragma once
// A component's run-time state that a copy of the component does not carry: the handles of its
// running routines and tweens, a callback that would act for the original, what it is in the
// middle of doing. The copy starts from a default-made T (0, false, null, empty), so the
// component's default copy constructor stays right: every setting and reference is copied, and
// nothing the original started can be stopped, killed or finished through the copy.
//
//   kg::EmptyOnCopy<kg::RoutineHandle> popping;  // reads and assigns like a RoutineHandle
//   kg::EmptyOnCopy<int> id;                     // a tween handle; a copy holds 0
//
// Give such a field no other initial value: the copy could not know it.
#include <concepts>
#include <type_traits>
#include <utility>

namespace kg {

template <class T>
class EmptyOnCopy {
 public:
  EmptyOnCopy() = default;
  EmptyOnCopy(T value) : value_(std::move(value)) {}  // implicit: set like a plain T
  EmptyOnCopy(const EmptyOnCopy&) {}
  // Only a copy of the owner starts empty; one field assigned to another takes its value.
  EmptyOnCopy& operator=(const EmptyOnCopy& o) {
    value_ = o.value_;
    return *this;
  }
  EmptyOnCopy& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }

  T& value() { return value_; }
  const T& value() const { return value_; }
  operator T&() { return value_; }
  operator const T&() const { return value_; }

  // Reads through to what a pointer or smart pointer points at, else to the value's members.
  decltype(auto) operator->() {
    if constexpr (std::is_pointer_v<T> || requires(T & t) { t.operator->(); })
      return (value_);
    else
      return &value_;
  }
  decltype(auto) operator->() const {
    if constexpr (std::is_pointer_v<T> || requires(const T& t) { t.operator->(); })
      return (value_);
    else
      return &value_;
  }

  // For handles and callbacks, whose own test for "set" is explicit.
  explicit operator bool() const requires(!std::is_arithmetic_v<T> && !std::is_pointer_v<T> &&
                                          std::is_constructible_v<bool, const T&>) {
    return static_cast<bool>(value_);
  }

  template <class... A>
  decltype(auto) operator()(A&&... args) requires std::invocable<T&, A...> {
    return value_(std::forward<A>(args)...);
  }

  friend bool operator==(const EmptyOnCopy& a, const EmptyOnCopy& b) {
    return a.value_ == b.value_;
  }
  template <class U>
  requires(!std::same_as<U, EmptyOnCopy>) && requires(const T& t, const U& u) { t == u; }
  friend bool operator==(const EmptyOnCopy& a, const U& b) { return a.value_ == b; }

 private:
  T value_{};
};

}  // namespace kg
