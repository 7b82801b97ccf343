#include "host/web/SaveFolder.h"

extern "C" {
void kg_save_watch(const char* dir);
// 1 when something under the watched folder changed since the last call.
int kg_save_take_changed();
// FS.syncfs to IndexedDB; a call while one runs is queued and runs once after it.
void kg_save_sync();
}

namespace kg::host {

SaveFolder::SaveFolder(const std::string& dir) {
  kg_save_watch(dir.c_str());
}

void SaveFolder::AfterFrame() {
  if (kg_save_take_changed()) kg_save_sync();
}

void SaveFolder::Flush() {
  kg_save_take_changed();
  kg_save_sync();
}

}  // namespace kg::host
