/*
 * Creates a client the first time its API key is asked for, and gathers the calls of all clients
 * in one time-stamped list.
 */
#include "platform/sdk/InstallAttribution.h"

#include <utility>

#include "platform/scene/MainThreadQueue.h"

namespace kg {

AttributionClient& InstallAttribution::GetInstance(std::string_view apiKey) {
  Record("getInstance", apiKey.empty() ? "key empty" : "key set");
  auto found = clients_.find(apiKey);
  if (found == clients_.end()) {
    std::string key(apiKey);
    // The client gets a copy of the key because the next line moves it into the map.
    auto client = std::make_unique<AttributionClient>(*this, key);
    found = clients_.emplace(std::move(key), std::move(client)).first;
  }
  return *found->second;
}

void InstallAttribution::Record(std::string call, std::string detail) {
  calls_.push_back(ServiceCall{MainThreadQueue::Now(), std::move(call), std::move(detail)});
}

}  // namespace kg
