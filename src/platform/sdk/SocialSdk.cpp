/*
 * Records social SDK calls and gates them on initialisation. Init posts its completion to the
 * queue; until that has run, ActivateApp and LogAppEvent leave through RefuseUninitialised with
 * only a marked record.
 */
#include "platform/sdk/SocialSdk.h"

#include <utility>

#include "platform/base/Log.h"
#include "platform/base/NumberText.h"

namespace kg {

SocialSdk::SocialSdk() : queue_("SocialSdk") {}

void SocialSdk::Record(std::string call, std::string detail) {
  calls_.push_back(ServiceCall{MainThreadQueue::Now(), std::move(call), std::move(detail)});
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
  Record("init");
  queue_.Post(0, [this, callback = std::move(onInitComplete)] {
    // The flag is set before the callback runs, so calls made from the callback are accepted. A
    // second Init skips this block, leaving a single "initialized" record.
    if (!initialized_) {
      initialized_ = true;
      Record("initialized");
    }
    if (callback) callback();
  });
}

// True tells the caller to stop, the refusal being already recorded: detail "start" becomes "start
// (not initialised)".
bool SocialSdk::RefuseUninitialised(const char* call, std::string detail) {
  if (initialized_) return false;
  Record(call, detail.empty() ? "not initialised" : detail + " (not initialised)");
  if (!refusalLogged_) {
    refusalLogged_ = true;
    Log::Warning(std::string("social sdk: ") + call +
                 " before Init has completed is dropped; call it from the Init callback");
  }
  return true;
}

void SocialSdk::ActivateApp() {
  if (RefuseUninitialised("activateApp", "")) return;
  Record("activateApp");
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<double> valueToSum) {
  std::string detail(name);
  if (valueToSum) detail += " " + NumberText::Format(*valueToSum);
  if (RefuseUninitialised("logAppEvent", detail)) return;
  Record("logAppEvent", std::move(detail));
}

}  // namespace kg
