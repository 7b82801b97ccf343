#pragma once
// The service stand-ins of one run, in one place: the host configures them from the command
// line (`--ads MODE`) and the data directory's settings before the game boots, the game reaches
// them through the accessors, the host's dump reads their records.
//
// Until Configure runs, the accessors answer with defaults (fill, analytics in memory only,
// default settings), so unit tests of game components need no setup. State lasts until the next
// Configure or Reset: a test that changes it resets afterwards. Configure and Reset throw
// std::logic_error when called inside a frame (a frame step or a callback may still be using the
// old services); call them between frames. Main thread only.
#include <filesystem>
#include <memory>

#include "platform/sdk/AdService.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/InstallAttribution.h"
#include "platform/sdk/SecondAdNetwork.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/store/AppSettings.h"

namespace kg {

struct ServicesConfig {
  AdServiceOptions ads;           // the window host sets autoClose = false
  std::filesystem::path dataDir;  // where events.jsonl goes; empty: analytics in memory only
  AppSettings settings;           // ad units, application id, keys (secrets: never logged)
};

class Services {
 public:
  // Replaces every stand-in with a fresh one. Ads made by the old ad service throw on use.
  // Throws std::invalid_argument for bad ad timings.
  static void Configure(const ServicesConfig& config);
  // Back to the defaults.
  static void Reset();

  static const ServicesConfig& Config();
  static const AppSettings& Settings();
  static AdService& Ads();
  static kg::SecondAdNetwork& SecondNetwork();
  static kg::Analytics& Analytics();
  static SocialSdk& Social();
  static InstallAttribution& Attribution();
};

}  // namespace kg
