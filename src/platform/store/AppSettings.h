#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kg {

// settings.json cannot be read, parsed or written. The message names the file and the problem.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The application's outside identifiers and the window's frame rate: `settings.json` in the data
// directory, each setting overridable by an environment variable. The two keys are secrets: never
// log or print them, use Describe().
class AppSettings {
 public:
  static constexpr const char* kFileName = "settings.json";

  enum class Source { Default, File, Environment };

  // One setting: its name in the file, its environment variable, where its value came from.
  struct Setting {
    const char* name;
    const char* environment;
    bool secret;
    std::string AppSettings::*field;
  };
  static constexpr std::size_t kCount = 7;
  // In file order.
  static const std::array<Setting, kCount>& Settings();

  std::string admobAppId = "ca-app-pub-3940256099942544~3347511713";
  std::string interstitialAdUnit = "ca-app-pub-3940256099942544/1033173712";
  std::string rewardedAdUnit = "ca-app-pub-3940256099942544/5224354917";
  std::string applovinSdkKey;  // 86 characters when set
  std::string tenjinApiKey;    // 32 characters when set
  std::string privacyPolicyUrl;
  // Frames a second the window draws when the display does not pace it, a whole number as text.
  std::string frameRate = "60";
  // Indexed like Settings().
  std::array<Source, kCount> sources{};  // all Default

  // Reads dataDir/settings.json, writing it with the defaults when it is missing, then applies
  // the environment (a variable that is set, even to empty, wins over the file). Unknown members
  // and values that are not strings are errors; a malformed file is never overwritten.
  // Warnings (a key of the wrong length) go to *log, which may be null.
  static AppSettings Load(const std::filesystem::path& dataDir, std::vector<std::string>* log);

  // The defaults as the pretty-printed JSON text written for a person to edit.
  static std::string DefaultFileText();

  // For logs: identifiers as they are, secrets as "set" or "empty", each with its source.
  std::string Describe() const;
};

}  // namespace kg
