/*
 * Passes connects and named events to the attribution client of the API key copied from the
 * settings at construction; with an empty key both methods return before reaching the service.
 */
#include "services/TenjinManager.h"

#include "platform/base/Log.h"
#include "platform/sdk/Services.h"

TenjinManager::TenjinManager() : apiKey(kg::Services::Settings().tenjinApiKey) {}

void TenjinManager::SetApiKey() {
  if (apiKey.empty()) return;
  kg::Services::Attribution().GetInstance(apiKey).Connect();
  kg::Log::Info("connect tenjin");
}

void TenjinManager::SendEvent(std::string_view eventName, std::string_view value) {
  if (apiKey.empty()) return;
  kg::AttributionClient& client = kg::Services::Attribution().GetInstance(apiKey);
  if (value.empty())
    client.SendEvent(eventName);
  else
    client.SendEvent(eventName, value);
}
