#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"

// The install-attribution client. Nothing is sent without an API key.
class TenjinManager : public kg::Component {
  KG_COMPONENT(TenjinManager)

 public:
  TenjinManager();

  void SetApiKey();
  // An empty value sends the event by name alone.
  void SendEvent(std::string_view eventName, std::string_view value = "");

 private:
  std::string apiKey;  // secret: never logged; 32 characters when set
};
