#pragma once
// The install-attribution stand-in: one client per API key, each call recorded in order.
// Records and logs say "key set" or "key empty", never the key. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AttributionClient.h"
#include "platform/sdk/ServiceCall.h"

namespace kg {

class InstallAttribution {
 public:
  InstallAttribution() = default;
  InstallAttribution(const InstallAttribution&) = delete;
  InstallAttribution& operator=(const InstallAttribution&) = delete;

  // The same key gives the same client, for as long as this service lives.
  AttributionClient& GetInstance(std::string_view apiKey);

  const std::vector<ServiceCall>& calls() const { return calls_; }
  void Record(std::string call, std::string detail);

 private:
  std::map<std::string, std::unique_ptr<AttributionClient>, std::less<>> clients_;
  std::vector<ServiceCall> calls_;
};

}  // namespace kg
