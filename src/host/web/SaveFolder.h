#pragma once
// The data directory in the browser: a folder of the page's in-memory file system that the page
// fills from IndexedDB before the game starts (web/site/page.js, which first keeps aside any
// stored record it could not read back) and that this class copies back. The store itself is
// the native one (SQLite on prefs.sqlite3), so a frame's commit, the flush on pause and a
// damaged file moved aside are all plain file writes: the page marks the folder changed on every
// write, rename, truncation or removal inside it, and after a frame that changed it the folder
// goes to IndexedDB at once, in one transaction (stored whole or not at all).
//
// A copy the browser refuses (its storage quota full, say) keeps the folder as it is in memory,
// shows the player's "cannot save" notice, and is tried again every kRetryFrames frames until
// one is stored; the copy stored before it stays as it was.
//
// (Comparing sizes and times of the files each frame was tried and dropped: the in-memory file
// system keeps modification times in whole seconds, and a commit may leave the write-ahead
// log's size as it was.)
#include <string>

namespace kg::host {

class SaveFolder {
 public:
  static constexpr int kRetryFrames = 60;

  // Starts watching `dir` (which the page has mounted), and posts what the page set aside
  // before the game started. Made after the game's runtime, which empties the notices.
  explicit SaveFolder(const std::string& dir);
  // After each frame: copies the folder to IndexedDB when it changed in the frame, or when a
  // failed copy is due to be tried again; takes in how the last copy went.
  void AfterFrame();
  // Copies the folder now, changed or not (the page is being hidden or closed).
  void Flush();
  // True from a refused copy until one is stored.
  bool failing() const { return failing_; }
  // The browser's reason for the last refused copy.
  const std::string& error() const { return error_; }

 private:
  void TakeResult();

  bool failing_ = false;
  int retryIn_ = 0;
  std::string error_;
};

}  // namespace kg::host
