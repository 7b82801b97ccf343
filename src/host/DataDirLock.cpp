/*
 * Keeps a save to one running game through two flock locks, each held for as long as its
 * descriptor stays open. The constructor locks the directory first and then calls LockSave for the
 * file. LockSave sets saveFd_ only after every check and the lock have succeeded, and Relock
 * builds on that to swap files without losing the old lock on failure.
 */
#include "host/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/store/PrefsStore.h"

namespace kg::host {

namespace {

// flock, not fcntl: SQLite's own fcntl locks on the save are a separate kind and never meet it.
// Returns 0, or the errno of the failure.
int TryLock(int fd) {
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

std::runtime_error Busy(const std::string& what) {
  return std::runtime_error("another copy of the game is already using " + what +
                            "; close it first, or give this one another --data-dir");
}

}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& dataDir)
    : save_(dataDir / PrefsStore::kFileName) {
  fd_ = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    throw std::runtime_error("cannot open the data directory " + dataDir.string() + ": " +
                             std::strerror(errno));
  }
  // The error comes back as a value, so the close below cannot overwrite it before the message is
  // built.
  if (const int error = TryLock(fd_)) {
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) throw Busy("the data directory " + dataDir.string());
    throw std::runtime_error("cannot lock the data directory " + dataDir.string() + ": " +
                             std::strerror(error));
  }
  // The destructor does not run when the constructor throws, so the directory's descriptor is
  // closed here by hand.
  try {
    LockSave();
  } catch (...) {
    ::close(fd_);
    fd_ = -1;
    throw;
  }
}

DataDirLock::~DataDirLock() {
  if (saveFd_ >= 0) ::close(saveFd_);
  if (fd_ >= 0) ::close(fd_);
}

void DataDirLock::Relock() {
  struct stat held {
  }, now{};
  // An unchanged file must return early: flock treats a second open of the same file as a rival
  // even within one process, so locking it again would report the game as busy with itself. lstat
  // looks at the name itself, so a link put there does not match and goes on to LockSave, which
  // refuses it.
  if (saveFd_ >= 0 && ::fstat(saveFd_, &held) == 0 && ::lstat(save_.c_str(), &now) == 0 &&
      held.st_dev == now.st_dev && held.st_ino == now.st_ino)
    return;
  // The old descriptor stays open until the new lock is held, and is put back if LockSave throws.
  const int previous = saveFd_;
  saveFd_ = -1;
  try {
    LockSave();
  } catch (...) {
    saveFd_ = previous;
    throw;
  }
  if (previous >= 0) ::close(previous);
}

void DataDirLock::LockSave() {
  // Never through a link, and a new file only as a new one: nothing planted under the name is
  // followed, emptied or taken over.
  int fd = ::open(save_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT)
    fd = ::open(save_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW,
                0600);
  const std::string fix = " (move it away, or choose another data directory with --data-dir)";
  if (fd < 0) {
    const int error = errno;
    if (error == ELOOP)
      throw std::runtime_error("the save " + save_.string() +
                               " is a symbolic link; the game does not read or write its save "
                               "through a link" +
                               fix);
    throw std::runtime_error("cannot open the save " + save_.string() + ": " +
                             std::strerror(error) + fix);
  }
  // Zeroed so that a failed fstat does not read as a directory in the message below. O_NONBLOCK
  // above lets a named pipe reach this check instead of waiting for a writer.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw std::runtime_error(
        "the save " + save_.string() +
        (S_ISDIR(info.st_mode) ? " is a directory, not a save file" : " is not a regular file") +
        fix);
  }
  if (const int error = TryLock(fd)) {
    ::close(fd);
    if (error == EWOULDBLOCK)
      throw Busy("the save " + save_.string() + " (the same file, through another name)");
    throw std::runtime_error("cannot lock the save " + save_.string() + ": " +
                             std::strerror(error));
  }
  saveFd_ = fd;
}

}  // namespace kg::host
