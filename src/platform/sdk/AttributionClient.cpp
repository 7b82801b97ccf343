/*
 * Writes each call into the owner's record with a note on whether a key is set; only a Connect
 * made with a key turns connected_ on.
 */
#include "platform/sdk/AttributionClient.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/sdk/InstallAttribution.h"

namespace kg {

AttributionClient::AttributionClient(InstallAttribution& owner, std::string apiKey)
    : owner_(owner), apiKey_(std::move(apiKey)) {}

std::string AttributionClient::KeyState() const {
  return hasKey() ? "key set" : "key empty";
}

// One flag serves all the calls, so only the first one made without a key is logged, under that
// call's name.
void AttributionClient::WarnWithoutKey(const char* call) {
  if (hasKey() || missingKeyLogged_) return;
  missingKeyLogged_ = true;
  Log::Warning(std::string("install attribution: ") + call +
               " without an API key attributes nothing (set tenjinApiKey in settings.json)");
}

void AttributionClient::Connect() {
  owner_.Record("connect", KeyState());
  WarnWithoutKey("connect");
  if (hasKey()) connected_ = true;
}

void AttributionClient::SendEvent(std::string_view name) {
  owner_.Record("sendEvent", std::string(name) + " (" + KeyState() + ")");
  WarnWithoutKey("sendEvent");
}

void AttributionClient::SendEvent(std::string_view name, std::string_view value) {
  // For name "level" and value "3" with a key, the detail reads "level=3 (key set)".
  owner_.Record("sendEvent",
                std::string(name) + "=" + std::string(value) + " (" + KeyState() + ")");
  WarnWithoutKey("sendEvent");
}

}  // namespace kg
