#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/PrefsStore.h"

namespace kg {

// The game's door to the saved progress: the mobile-platform calls, all static.
// Absent keys and keys of another type read as the default. Writes are seen by reads at once and
// reach the file at the end of the frame (the engine commits); Save() writes them now.
// Until the engine binds a store, a process-wide in-memory store answers (tests, tools).
class Prefs {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t def = 0);
  static void SetInt(std::string_view key, std::int32_t value);
  static float GetFloat(std::string_view key, float def = 0.f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  // What the key holds, of whichever type; empty when absent. For the checks of stored values.
  static std::optional<PrefValue> Stored(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Flushes the bound store: commit now and checkpoint. False when that failed: the changes stay
  // queued for the next commit, the player's notice says saving fails, and the error is in the
  // log (once per run of failures). Never throws, so a game operation that saves goes on.
  static bool Save();

  // The engine binds the store it opened and unbinds (nullptr) before destroying it; nullptr
  // goes back to the in-memory store, whose contents are kept for the rest of the process.
  static void Bind(PrefsStore* store);
  static PrefsStore& Store();
};

}  // namespace kg
