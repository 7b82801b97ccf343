/*
 * Each message gets a level prefix and goes through one function, which echoes it, hands it to the
 * sink and then stores it. Lines, echo flag and sink share one static state without a lock.
 */
#include "platform/base/Log.h"

#include <iostream>

namespace kg {

namespace {
struct LogState {
  std::vector<std::string> lines;
  bool echo = false;
  std::function<void(std::string_view)> sink;
};
LogState& State() {
  static LogState s;
  return s;
}
void Add(std::string_view level, std::string_view message) {
  std::string line;
  line.reserve(level.size() + message.size() + 2);
  line.append(level).append(": ").append(message);
  auto& s = State();
  if (s.echo) std::cerr << line << '\n';
  if (s.sink) s.sink(line);
  // Bounded so a message logged every frame cannot grow without end in a long session.
  if (s.lines.size() >= 2000) s.lines.erase(s.lines.begin(), s.lines.begin() + 1000);
  // Stored last, because the move empties the string the echo and sink read. At 2000 lines the
  // oldest 1000 go first, leaving 1001 after this one.
  s.lines.push_back(std::move(line));
}
}  // namespace

void Log::Info(std::string_view m) {
  Add("info", m);
}
void Log::Warning(std::string_view m) {
  Add("warning", m);
}
void Log::Error(std::string_view m) {
  Add("error", m);
}
const std::vector<std::string>& Log::Lines() {
  return State().lines;
}
void Log::Clear() {
  State().lines.clear();
}
void Log::SetEcho(bool toStderr) {
  State().echo = toStderr;
}
void Log::SetSink(std::function<void(std::string_view line)> sink) {
  State().sink = std::move(sink);
}

}  // namespace kg
