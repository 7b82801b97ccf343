#include "platform/sdk/Services.h"

#include <stdexcept>
#include <string>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

namespace kg {

namespace {

struct Running {
  ServicesConfig config;
  std::shared_ptr<AdService> ads;
  std::unique_ptr<SecondAdNetwork> secondNetwork;
  std::unique_ptr<kg::Analytics> analytics;
  std::unique_ptr<SocialSdk> social;
  std::unique_ptr<InstallAttribution> attribution;
};

std::unique_ptr<Running>& Current() {
  static std::unique_ptr<Running> running;
  return running;
}

// AdService is constructed first, so bad timings throw before anything else is made or an
// analytics file is opened. An empty dataDir skips Open.
std::unique_ptr<Running> Build(const ServicesConfig& config) {
  auto running = std::make_unique<Running>();
  running->config = config;
  running->ads = std::make_shared<AdService>(config.ads);  // checks the timings first
  running->secondNetwork = std::make_unique<SecondAdNetwork>(config.ads);
  running->analytics = std::make_unique<kg::Analytics>();
  running->social = std::make_unique<SocialSdk>();
  running->attribution = std::make_unique<InstallAttribution>();
  if (!config.dataDir.empty()) running->analytics->Open(config.dataDir);
  return running;
}

Running& Get() {
  std::unique_ptr<Running>& running = Current();
  if (!running) running = Build(ServicesConfig{});
  return *running;
}

// With no current engine there is no frame to protect, so the call goes through.
void RefuseInsideFrame(const char* call) {
  const Engine* engine = Engine::CurrentOrNull();
  if (engine && engine->inFrame()) {
    throw std::logic_error(std::string("Services::") + call +
                           " inside a frame: frame steps and callbacks may still use the old "
                           "services; call it between frames (the host does so before Boot)");
  }
}

}  // namespace

void Services::Configure(const ServicesConfig& config) {
  RefuseInsideFrame("Configure");
  // Built aside before the swap: if Build throws, the previous set stays in place and usable. Both
  // sets exist for a moment.
  std::unique_ptr<Running> fresh = Build(config);
  Current() = std::move(fresh);
  // Read back through Current(), because fresh is null after the move.
  const kg::Analytics& analytics = *Current()->analytics;
  Log::Info("services: ads " + std::string(AdService::ModeName(config.ads.mode)) +
            (config.ads.autoClose ? " (ads close by themselves)" : " (the player closes ads)") +
            ", analytics " +
            (analytics.isOpen() ? "to " + analytics.path().string() : std::string("in memory")));
}

void Services::Reset() {
  RefuseInsideFrame("Reset");
  // Builds nothing here; the next accessor call, even Config(), creates the whole default set.
  Current().reset();
}

const ServicesConfig& Services::Config() {
  return Get().config;
}
const AppSettings& Services::Settings() {
  return Get().config.settings;
}
AdService& Services::Ads() {
  return *Get().ads;
}
kg::SecondAdNetwork& Services::SecondNetwork() {
  return *Get().secondNetwork;
}
kg::Analytics& Services::Analytics() {
  return *Get().analytics;
}
SocialSdk& Services::Social() {
  return *Get().social;
}
InstallAttribution& Services::Attribution() {
  return *Get().attribution;
}

}  // namespace kg
