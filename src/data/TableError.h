#pragma once

#include <stdexcept>

namespace kg {

// A balance table that cannot serve the game: malformed rows, or too few rows for the levels,
// matches and opponents the game will index. The message names the table, the row and the fix.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kg
