#pragma once

#include <stdexcept>

namespace kg {

// A text that is not valid JSON. The message carries the line and column of the fault.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kg
