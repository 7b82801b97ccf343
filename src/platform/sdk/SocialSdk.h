#pragma once
// The social SDK stand-in: initialisation, app activation and app events, all recorded.
//
// Init(callback) completes the next frame (MainThreadQueue.h): IsInitialized() turns true and
// then the callback runs. A second Init, before or after completion, also calls its own callback
// the next frame. ActivateApp and LogAppEvent before initialisation are recorded with the detail
// "not initialised" and logged once, as the real service would refuse them. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/MainThreadQueue.h"
#include "platform/sdk/ServiceCall.h"

namespace kg {

class SocialSdk {
 public:
  SocialSdk();

  void Init(std::function<void()> onInitComplete);
  bool IsInitialized() const { return initialized_; }
  void ActivateApp();
  // The game logs its app events without a value to sum and without parameters.
  void LogAppEvent(std::string_view name, std::optional<double> valueToSum = std::nullopt);

  const std::vector<ServiceCall>& calls() const { return calls_; }

 private:
  void Record(std::string call, std::string detail = "");
  bool RefuseUninitialised(const char* call, std::string detail);

  MainThreadQueue queue_;
  std::vector<ServiceCall> calls_;
  bool initialized_ = false;
  bool refusalLogged_ = false;
};

}  // namespace kg
