#include "platform/sdk/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/scene/MainThreadQueue.h"

namespace kg {

namespace {

std::string ErrnoText(int error) {
  return std::strerror(error);
}

// Whether the file's last byte is something other than a newline (a line cut short by a crash).
// Read through a descriptor of its own: the sink's is write-only.
bool EndsInsideALine(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return false;
  char last = '\n';
  const off_t size = ::lseek(fd, 0, SEEK_END);
  const bool inside = size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
  ::close(fd);
  return inside;
}

}  // namespace

Analytics::~Analytics() {
  Close();
}

bool Analytics::Open(const std::filesystem::path& dataDir) {
  Close();
  path_ = dataDir / kFileName;
  failureReported_ = false;
  // Non-blocking, so a FIFO put there opens at once (or fails) instead of waiting for a reader.
  // A regular file or a device (/dev/null discards the events) is used; a FIFO, socket or
  // directory is refused. The events are the player's own: 0600. A link is never followed: the
  // game appends only to a file of its own.
  const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
  fd_ = ::open(path_.c_str(), flags);
  if (fd_ < 0 && errno == ENOENT) fd_ = ::open(path_.c_str(), flags | O_CREAT | O_EXCL, 0600);
  if (fd_ < 0) {
    ReportFailure("cannot open " + path_.string() + ": " +
                  (errno == ELOOP ? std::string("it is a symbolic link") : ErrnoText(errno)));
    return false;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
    Close();
    ReportFailure("cannot open " + path_.string() + ": it is not a regular file");
    return false;
  }
  if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
    ::fchmod(fd_, 0600);
  ::fcntl(fd_, F_SETFL, O_APPEND);
  lineOpen_ = EndsInsideALine(path_);
  return true;
}

void Analytics::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Analytics::ReportFailure(const std::string& what) {
  if (failureReported_) return;
  failureReported_ = true;
  Log::Error("analytics: " + what + "; events are kept in memory only from here on");
}

void Analytics::LogEvent(std::string_view name) {
  LogEvent(name, std::vector<Parameter>{});
}

void Analytics::LogEvent(std::string_view name, std::string_view key, std::int64_t value) {
  LogEvent(name, std::vector<Parameter>{Parameter(std::string(key), value)});
}

void Analytics::LogEvent(std::string_view name, std::string_view key, std::string_view value) {
  LogEvent(name, std::vector<Parameter>{Parameter(std::string(key), value)});
}

void Analytics::LogEvent(std::string_view name, std::vector<Parameter> params) {
  if (events_.size() == kKept) {
    events_.pop_front();
    ++dropped_;
  }
  events_.push_back(Event{std::string(name), std::move(params), MainThreadQueue::Now()});
  if (fd_ >= 0) Append(events_.back());
}

std::string Analytics::JsonLine(const Event& event) {
  // ordered_json: the parameters stay in the order the game gave them.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const Parameter& p : event.params) {
    if (const auto* number = std::get_if<std::int64_t>(&p.value))
      params[p.key] = *number;
    else
      params[p.key] = std::get<std::string>(p.value);
  }
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["name"] = event.name;
  line["params"] = std::move(params);
  line["t"] = event.t;
  // `replace`: a text that is not valid UTF-8 must not cost the event (the default throws).
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Analytics::Append(const Event& event) {
  std::string text;
  if (lineOpen_) text += '\n';
  text += JsonLine(event);
  text += '\n';
  // One write per line; the loop only finishes a write the kernel cut short.
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ReportFailure("cannot write " + path_.string() + ": " +
                    (n < 0 ? ErrnoText(errno) : std::string("nothing written")));
      // Retrying every event would only repeat the failure; a later Open() starts a fresh line
      // after whatever part of this one reached the file.
      Close();
      return;
    }
    written += static_cast<std::size_t>(n);
  }
  lineOpen_ = false;
}

}  // namespace kg
