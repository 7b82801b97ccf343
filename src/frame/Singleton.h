#pragma once

#include <concepts>
#include <memory>

// A plain service object made on first use and kept for the whole process. No lock: main
// thread only.
template <std::default_initializable T>
class Singleton {
 public:
  static T& Instance() {
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }

 protected:
  static inline std::unique_ptr<T> instance;
};
