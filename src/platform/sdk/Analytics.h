#pragma once
// The analytics stand-in: the game's events, the latest kept in memory in order (for the state
// dump) and,
// once Open() has found the data directory, appended one JSON object a line to events.jsonl:
//
//   {"name":"upgrade_speed","params":{"type":"","levelSpeed":4},"t":12.5}
//
// Parameters keep the order they were given in; a key given twice keeps the last value in the
// file (the memory record keeps both). `t` is the engine's unscaled time, 0 before an engine
// exists. Texts are written as UTF-8 JSON strings; bytes that are not valid UTF-8 become U+FFFD
// in the file (the memory record keeps them as given).
//
// The file is opened for appending and each event is one write of one whole line, so lines of
// earlier runs are kept and a line is never interleaved with another; a last line cut short by
// an earlier crash is ended before the first new one. A file that cannot be opened or written is
// reported in the log once and play goes on: from then on the events are kept in memory only.
// The file is created new (O_EXCL) or opened as the file it is, never through a link, and its
// mode is set on the open descriptor.
//
// Memory holds the last kKept events (a ring: the oldest goes when a new one comes), so a run of
// any length stays flat; the dump's readers (whole-session tests, tools) look at a short run's
// events or the latest ones, and the file keeps all of them. dropped() says how many went.
// Main thread only.
#include <concepts>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kg {

class Analytics {
 public:
  static constexpr const char* kFileName = "events.jsonl";

  struct Parameter {
    // Any integer (the game's ints are widened); a template so that a literal 0 is a number,
    // not a null text.
    template <std::integral T>
    Parameter(std::string name, T number)
        : key(std::move(name)), value(static_cast<std::int64_t>(number)) {}
    Parameter(std::string name, std::string_view text)
        : key(std::move(name)), value(std::string(text)) {}

    std::string key;
    std::variant<std::int64_t, std::string> value;
  };

  struct Event {
    std::string name;
    std::vector<Parameter> params;
    double t = 0;
  };

  Analytics() = default;
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // Appends to dataDir/events.jsonl from now on, creating the file but not the directory (the
  // save store makes that). False, with one log line, when it cannot be opened.
  bool Open(const std::filesystem::path& dataDir);
  void Close();
  bool isOpen() const { return fd_ >= 0; }
  // The file Open() was last given, whether or not it opened; empty before any Open().
  const std::filesystem::path& path() const { return path_; }

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view key, std::int64_t value);
  void LogEvent(std::string_view name, std::string_view key, std::string_view value);
  void LogEvent(std::string_view name, std::vector<Parameter> params);

  // The events in memory, oldest first: the last kKept of the run.
  const std::deque<Event>& events() const { return events_; }
  // How many older events left the memory ring (they are in the file when it is open).
  std::uint64_t dropped() const { return dropped_; }
  // About 300 bytes each: at most a third of a megabyte of events in memory. An active hour of
  // the gym logs about 550 events, so a minutes-long session in a test sees every one of its own.
  static constexpr std::size_t kKept = 1000;

  // The line written for `event`, without its newline.
  static std::string JsonLine(const Event& event);

 private:
  void Append(const Event& event);
  void ReportFailure(const std::string& what);

  std::deque<Event> events_;
  std::uint64_t dropped_ = 0;
  std::filesystem::path path_;
  int fd_ = -1;
  bool failureReported_ = false;
  bool lineOpen_ = false;  // the file ends inside a line: the next write begins with a newline
};

}  // namespace kg
