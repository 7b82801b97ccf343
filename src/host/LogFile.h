#pragma once
// The window game's log, kept in the data directory so that a player (or a bug report) can read
// what the game said: knockout-gym.log, the older lines in knockout-gym.log.1.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kg::host {

class LogFile {
 public:
  static constexpr std::uintmax_t kDefaultCap = 1024 * 1024;
  static constexpr const char* kName = "knockout-gym.log";

  // Opens DIR/knockout-gym.log for appending (0600) and takes every line the game logs from now
  // on, after writing those already logged. When a line would take the file past `cap` bytes, it
  // becomes knockout-gym.log.1 (replacing the one before) and a new file starts, so the two never
  // hold much more than twice the cap. A file that cannot be written is said once on stderr and
  // the game plays on without it.
  explicit LogFile(const std::filesystem::path& dataDir, std::uintmax_t cap = kDefaultCap);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // One line, with the time (UTC) in front.
  void Write(std::string_view line);
  const std::filesystem::path& path() const { return path_; }

 private:
  bool Open();
  void Rotate();
  void Fail(const std::string& what);

  std::filesystem::path path_;
  std::uintmax_t cap_;
  std::uintmax_t size_ = 0;
  int fd_ = -1;
  bool sinkSet_ = false;
};

}  // namespace kg::host
