#pragma once
// The engine's log: kept in memory for the state dump, echoed to stderr when asked.
#include <string>
#include <string_view>
#include <vector>

namespace kg {

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static const std::vector<std::string>& Lines();
  static void Clear();
  static void SetEcho(bool toStderr);
};

}  // namespace kg
