/*
 * Appends log lines, stamped with UTC time, to a file of limited size. The constructor opens the
 * file, replays the lines already logged, then makes Write the log's sink; Write calls Rotate when
 * a line would pass the cap. A negative fd_ means the file is off: Write then drops its lines and
 * nothing opens it again.
 */
#include "host/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include "platform/base/Log.h"

namespace kg::host {

namespace {

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ ", &utc);
  return text;
}

}  // namespace

LogFile::LogFile(const std::filesystem::path& dataDir, std::uintmax_t cap)
    : path_(dataDir / kName), cap_(cap) {
  if (!Open()) return;
  for (const auto& line : Log::Lines()) Write(line);
  // A file that fails later stays the sink and ignores what it gets: unsetting the sink from
  // inside a call to it would destroy the callable while it runs.
  Log::SetSink([this](std::string_view line) { Write(line); });
  sinkSet_ = true;
}

LogFile::~LogFile() {
  // The sink captures this, so it goes before the descriptor and the object do. Without sinkSet_,
  // a log that failed to open would clear a sink it never set.
  if (sinkSet_) Log::SetSink(nullptr);
  if (fd_ >= 0) ::close(fd_);
}

bool LogFile::Open() {
  // O_NOFOLLOW: the log is the game's own file, never whatever a link there points at.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    Fail("cannot open " + path_.string());
    return false;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    // Fail prints errno, which a successful fstat leaves stale, so it gets a fitting value here.
    errno = EINVAL;
    Fail(path_.string() + " is not a regular file");
    return false;
  }
  size_ = static_cast<std::uintmax_t>(st.st_size);
  return true;
}

void LogFile::Rotate() {
  ::close(fd_);
  fd_ = -1;
  std::filesystem::path older = path_;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(path_, older, ec);
  if (ec) {
    std::cerr << "knockout-gym: cannot move " << path_.string() << " aside (" << ec.message()
              << "); the game's log is not kept in a file from here on\n";
    return;
  }
  Open();
}

void LogFile::Write(std::string_view line) {
  if (fd_ < 0) return;
  std::string text = Stamp();
  text.append(line).push_back('\n');
  // The stamp is 21 bytes, so a 20-byte line takes 42 with its newline: under a cap of 1000 it
  // still fits at size 958 but rotates at 959. An empty file takes even a line longer than the
  // cap, as rotating would gain nothing.
  if (size_ > 0 && size_ + text.size() > cap_) {
    Rotate();
    if (fd_ < 0) return;
  }
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Reported before the close, which could change errno.
      Fail("cannot write " + path_.string());
      ::close(fd_);
      fd_ = -1;
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    size_ += static_cast<std::uintmax_t>(n);
  }
}

void LogFile::Fail(const std::string& what) {
  std::cerr << "knockout-gym: " << what << " (" << std::strerror(errno)
            << "); the game's log is not kept in a file\n";
}

}  // namespace kg::host
