#pragma once
// One game at a time per save: the running copy holds an exclusive lock on the data directory
// itself and on the save file's identity (its device and inode, through an open descriptor), so
// neither a second copy on the same directory nor one on a directory holding a hard link of the
// same save gets in. No lock file is left beside the save; the locks go when the process ends
// however it ends, a kill -9 included.
#include <filesystem>

namespace kg::host {

class DataDirLock {
 public:
  // Throws std::runtime_error, with a message for the player, when another process holds the
  // lock, the directory cannot be opened, or the save is a link or not a regular file. Creates
  // an empty save file when there is none (the store takes an empty file as a new save).
  explicit DataDirLock(const std::filesystem::path& dataDir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Locks the save file as it is now, after the store replaced it (a damaged save moved aside
  // and a fresh one made): the lock follows the file the game plays on.
  void Relock();

 private:
  void LockSave();

  std::filesystem::path save_;
  int fd_ = -1;
  int saveFd_ = -1;
};

}  // namespace kg::host
