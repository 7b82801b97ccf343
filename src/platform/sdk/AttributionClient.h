#pragma once
// The install-attribution client for one API key, reached through
// InstallAttribution::GetInstance. Its calls go into the owner's record; the key itself is
// never logged, recorded or handed out.
#include <string>
#include <string_view>

namespace kg {

class InstallAttribution;

class AttributionClient {
 public:
  AttributionClient(InstallAttribution& owner, std::string apiKey);
  AttributionClient(const AttributionClient&) = delete;
  AttributionClient& operator=(const AttributionClient&) = delete;

  bool hasKey() const { return !apiKey_.empty(); }
  bool connected() const { return connected_; }

  // Without a key nothing can be attributed: the call is recorded as "key empty" and logged once.
  void Connect();
  void SendEvent(std::string_view name);
  void SendEvent(std::string_view name, std::string_view value);

 private:
  std::string KeyState() const;
  void WarnWithoutKey(const char* call);

  InstallAttribution& owner_;
  std::string apiKey_;  // secret
  bool connected_ = false;
  bool missingKeyLogged_ = false;
};

}  // namespace kg
