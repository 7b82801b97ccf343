#pragma once
// The engine's log: kept in memory for the state dump, echoed to stderr when asked.
#include <functional>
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
  // Also hands every new line to the sink (a host's log file); an empty one stops that.
  static void SetSink(std::function<void(std::string_view line)> sink);
};

}  // namespace kg
