#pragma once
// One game at a time per data directory: the running copy holds an exclusive lock on the
// directory itself (no lock file is left beside the save), released when the process ends
// however it ends, a kill -9 included.
#include <filesystem>

namespace kg::host {

class DataDirLock {
 public:
  // Throws std::runtime_error, with a message for the player, when another process holds the
  // lock or the directory cannot be opened.
  explicit DataDirLock(const std::filesystem::path& dataDir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace kg::host
