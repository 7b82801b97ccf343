/*
 * Forwards the static calls to one store, looked up afresh by Store() each time, so a new binding
 * counts from the next call on.
 */
#include "platform/store/Prefs.h"

#include "platform/base/Log.h"
#include "platform/store/PrefsStore.h"

namespace kg {

namespace {

// Returns a reference so that Bind can assign through it; the pointer is not owned.
PrefsStore*& Bound() {
  static PrefsStore* bound = nullptr;
  return bound;
}

}  // namespace

void Prefs::Bind(PrefsStore* store) {
  Bound() = store;
}

PrefsStore& Prefs::Store() {
  if (PrefsStore* bound = Bound()) return *bound;
  // Made on first unbound use. It has no database, so Save() on it drops the queue and returns
  // true.
  static const std::unique_ptr<PrefsStore> inMemory = PrefsStore::OpenInMemory();
  return *inMemory;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t def) {
  return Store().GetInt(key, def);
}
void Prefs::SetInt(std::string_view key, std::int32_t value) {
  Store().SetInt(key, value);
}
float Prefs::GetFloat(std::string_view key, float def) {
  return Store().GetFloat(key, def);
}
void Prefs::SetFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return Store().GetString(key, def);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
  return Store().HasKey(key);
}
std::optional<PrefValue> Prefs::Stored(std::string_view key) {
  // Find points into the store's map, where a later delete would leave it dangling, so the caller
  // gets a copy.
  const PrefValue* value = Store().Find(key);
  return value ? std::optional<PrefValue>(*value) : std::nullopt;
}
void Prefs::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
  Store().DeleteAll();
}
bool Prefs::Save() {
  PrefsStore& store = Store();
  // Read before Flush, because a failing commit sets the flag itself: of three failed saves in a
  // row, only the first is logged.
  const bool wasFailing = store.SaveFailing();
  try {
    store.Flush();
    return true;
  } catch (const StoreError& error) {
    if (!wasFailing) Log::Error(error.what());
    return false;
  }
}

}  // namespace kg
