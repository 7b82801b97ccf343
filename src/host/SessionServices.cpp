#include "host/SessionServices.h"

#include <stdexcept>

#include "host/GameSession.h"
#include "platform/base/Log.h"
#include "platform/sdk/Services.h"
#include "platform/store/AppSettings.h"

namespace kg::host {

void ConfigureServices(GameSession& session) {
  std::vector<std::string> log;
  ServicesConfig config;
  config.settings = AppSettings::Load(session.dataDir(), &log);  // throws SettingsError
  for (auto& line : log) Log::Warning(line);
  Log::Info("settings: " + config.settings.Describe());
  const auto mode = AdService::ParseMode(session.options().ads);
  if (!mode) throw std::invalid_argument("unknown ad mode '" + session.options().ads + "'");
  config.ads.mode = *mode;
  // In a window the player closes each ad; headless, the simulated player does.
  config.ads.autoClose = session.options().headless;
  config.dataDir = session.dataDir();
  Services::Configure(config);
}

}  // namespace kg::host
