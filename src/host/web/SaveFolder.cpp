#include "host/web/SaveFolder.h"

#include "platform/base/Log.h"
#include "platform/store/StoreNotices.h"

extern "C" {
void kg_save_watch(const char* dir);
// 1 when something under the watched folder changed since the last call.
int kg_save_take_changed();
// The folder to IndexedDB; a call while one runs is queued and runs once after it.
void kg_save_sync();
// How the copies since the last call went: 0 none finished, 1 the latest stored, 2 it failed.
int kg_save_take_result();
// The last failure's name (QuotaExceededError, ...), cut to `size` bytes with its terminator.
void kg_save_error(char* out, int size);
// A notice the page left before the game started; 0 when there is none left.
int kg_save_take_notice(char* out, int size);
}

namespace kg::host {

SaveFolder::SaveFolder(const std::string& dir) {
  kg_save_watch(dir.c_str());
  char notice[512];
  while (kg_save_take_notice(notice, sizeof notice)) {
    Log::Warning(std::string("save: ") + notice);
    StoreNotices::Post(StoreNotices::Kind::MovedAside, notice);
  }
}

void SaveFolder::TakeResult() {
  const int result = kg_save_take_result();
  if (result == 1 && failing_) {
    failing_ = false;
    Log::Info("save: the browser stores the save again");
    StoreNotices::Clear(StoreNotices::Kind::CannotSave);
  } else if (result == 2) {
    char reason[128];
    kg_save_error(reason, sizeof reason);
    if (!failing_) Log::Error(std::string("save: the browser refused the save: ") + reason);
    failing_ = true;
    error_ = reason;
    retryIn_ = kRetryFrames;
    StoreNotices::Replace(StoreNotices::Kind::CannotSave,
                          error_.find("Quota") != std::string::npos
                              ? "Progress can't be saved: the browser's storage is full"
                              : "Progress can't be saved: the browser refused it (" + error_ + ")");
  }
}

void SaveFolder::AfterFrame() {
  TakeResult();
  if (kg_save_take_changed()) {
    kg_save_sync();
  } else if (failing_ && --retryIn_ <= 0) {
    retryIn_ = kRetryFrames;
    kg_save_sync();
  }
}

void SaveFolder::Flush() {
  TakeResult();
  kg_save_take_changed();
  kg_save_sync();
}

}  // namespace kg::host
