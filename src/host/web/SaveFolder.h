#pragma once
// The data directory in the browser: a folder of the page's in-memory file system that the page
// fills from IndexedDB before the game starts (web/site/knockout-gym.js) and that this class
// copies back. The store itself is the native one (SQLite on prefs.sqlite3), so a frame's
// commit, the flush on pause and a damaged file moved aside are all plain file writes: the page
// marks the folder changed on every write, rename, truncation or removal inside it, and after a
// frame that changed it the folder goes to IndexedDB at once.
//
// (Comparing sizes and times of the files each frame was tried and dropped: the in-memory file
// system keeps modification times in whole seconds, and a commit may leave the write-ahead
// log's size as it was.)
#include <string>

namespace kg::host {

class SaveFolder {
 public:
  // Starts watching `dir` (which the page has mounted).
  explicit SaveFolder(const std::string& dir);
  // After each frame: copies the folder to IndexedDB when it changed in the frame.
  void AfterFrame();
  // Copies the folder now, changed or not (the page is being hidden or closed).
  void Flush();
};

}  // namespace kg::host
