/*
 * Holds a lock on a directory for as long as the object lives. The constructor either ends with
 * the lock held or throws, and the destructor releases it by closing the descriptor.
 */
#include "host/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kg::host {

DataDirLock::DataDirLock(const std::filesystem::path& dataDir) {
  // Close-on-exec matters: a child program that inherited the descriptor would keep the lock alive
  // after the game ended.
  fd_ = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    throw std::runtime_error("cannot open the data directory " + dataDir.string() + ": " +
                             std::strerror(errno));
  }
  // flock, not fcntl: SQLite's own fcntl locks on the save are a separate kind and never meet it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may overwrite errno. The close is done by hand, since a
    // constructor that throws gets no destructor call.
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
      throw std::runtime_error("another copy of the game is already using the data directory " +
                               dataDir.string() +
                               "; close it first, or give this one another --data-dir");
    }
    throw std::runtime_error("cannot lock the data directory " + dataDir.string() + ": " +
                             std::strerror(error));
  }
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kg::host
