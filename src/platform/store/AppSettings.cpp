#include "platform/store/AppSettings.h"

#include "platform/base/ReadAll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <system_error>

namespace kg {

namespace {

void Warn(std::vector<std::string>* log, const std::string& line) {
  std::cerr << line << '\n';
  if (log) log->push_back(line);
}

// Opened without blocking and read only when it is a regular file: a FIFO there would otherwise
// stop the start until something writes to it. The file holds keys, so it is kept 0600, set on
// the open descriptor; a link is not followed (its target's mode is no business of the game's).
std::string ReadFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ELOOP)
      throw SettingsError("settings: " + path.string() +
                          " is a symbolic link; the game reads its settings only from a file of "
                          "its own (replace the link with a copy of the file)");
    throw SettingsError("settings: cannot read " + path.string() + ": " + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw SettingsError("settings: " + path.string() +
                        " is not a regular file (replace it with a file, or remove it to get the "
                        "defaults)");
  }
  if ((info.st_mode & 077) != 0 && info.st_uid == ::geteuid()) ::fchmod(fd, 0600);
  std::string text;
  bool tooLong = false;
  const int error = ReadAll(fd, text, text.max_size(), tooLong);
  ::close(fd);
  if (error != 0)
    throw SettingsError("settings: cannot read " + path.string() + ": " + std::strerror(error));
  return text;
}

// Through a temporary beside it, so a crash never leaves a half-written file; created 0600
// whatever the umask, since it holds the SDK and API keys.
// The temporary is made new (O_EXCL, no link followed): whatever lies under its name (a
// temporary left by a crash, a planted link) is removed first, never written through.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  const auto failed = [&] {
    const int error = errno;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw SettingsError("settings: cannot write " + path.string() + ": " + std::strerror(error) +
                        " (choose another data directory with --data-dir)");
  };
  ::unlink(temporary.c_str());
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) failed();
  ::fchmod(fd, 0600);  // whatever the umask
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      ::close(fd);
      errno = error;
      failed();
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) failed();
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    throw SettingsError("settings: cannot write " + path.string() + ": " + ec.message());
  }
}

std::string KnownNames() {
  std::string names;
  for (const AppSettings::Setting& setting : AppSettings::Settings()) {
    if (!names.empty()) names += ", ";
    names += setting.name;
  }
  return names;
}

void ApplyFile(AppSettings& settings, const std::filesystem::path& path, const std::string& text) {
  nlohmann::json document;
  // The member being read when the parser gave up, so a value it cannot hold (1e99999, out of
  // range of a double) is reported with its setting's name.
  std::string member;
  const auto track = [&member](int depth, nlohmann::json::parse_event_t event,
                               nlohmann::json& parsed) {
    if (depth != 1) return true;
    if (event == nlohmann::json::parse_event_t::key) member = parsed.get<std::string>();
    if (event == nlohmann::json::parse_event_t::value) member.clear();
    return true;
  };
  try {
    document = nlohmann::json::parse(text, track);
  } catch (const nlohmann::json::exception& error) {
    std::string reason = error.what();
    // The library's own prefix ("[json.exception.parse_error.101] ") says nothing to a person.
    if (const std::size_t cut = reason.find("] ");
        reason.rfind("[json.exception", 0) == 0 && cut != std::string::npos) {
      reason.erase(0, cut + 2);
    }
    throw SettingsError("settings: " + path.string() + " is not valid JSON" +
                        (member.empty() ? "" : " at setting \"" + member + "\"") + ": " + reason +
                        " (fix it, or delete it to get the defaults)");
  }
  if (!document.is_object()) {
    throw SettingsError("settings: " + path.string() + " must hold one JSON object, not " +
                        document.type_name());
  }
  const auto& all = AppSettings::Settings();
  for (const auto& [name, value] : document.items()) {
    std::size_t index = 0;
    while (index < all.size() && name != all[index].name) ++index;
    if (index == all.size()) {
      throw SettingsError("settings: " + path.string() + ": unknown setting \"" + name +
                          "\" (known: " + KnownNames() + "; names are case-sensitive)");
    }
    if (!value.is_string()) {
      throw SettingsError("settings: " + path.string() + ": \"" + name +
                          "\" must be a string, not " + value.type_name());
    }
    settings.*all[index].field = value.get<std::string>();
    settings.sources[index] = AppSettings::Source::File;
  }
}

void ApplyEnvironment(AppSettings& settings) {
  const auto& all = AppSettings::Settings();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (const char* value = std::getenv(all[i].environment)) {
      settings.*all[i].field = value;
      settings.sources[i] = AppSettings::Source::Environment;
    }
  }
}

void CheckLength(std::vector<std::string>* log, const char* name, const std::string& value,
                 std::size_t expected) {
  if (value.empty() || value.size() == expected) return;
  // The length only: the value itself is a secret.
  Warn(log, "settings: " + std::string(name) + " has " + std::to_string(value.size()) +
                " characters, expected " + std::to_string(expected));
}

const char* SourceName(AppSettings::Source source) {
  switch (source) {
    case AppSettings::Source::Default:
      return "default";
    case AppSettings::Source::File:
      return "file";
    case AppSettings::Source::Environment:
      return "environment";
  }
  return "default";
}

}  // namespace

const std::array<AppSettings::Setting, AppSettings::kCount>& AppSettings::Settings() {
  static const std::array<Setting, kCount> settings = {{
      {"admobAppId", "KG_ADMOB_APP_ID", false, &AppSettings::admobAppId},
      {"interstitialAdUnit", "KG_INTERSTITIAL_AD_UNIT", false, &AppSettings::interstitialAdUnit},
      {"rewardedAdUnit", "KG_REWARDED_AD_UNIT", false, &AppSettings::rewardedAdUnit},
      {"applovinSdkKey", "KG_APPLOVIN_SDK_KEY", true, &AppSettings::applovinSdkKey},
      {"tenjinApiKey", "KG_TENJIN_API_KEY", true, &AppSettings::tenjinApiKey},
      {"privacyPolicyUrl", "KG_PRIVACY_POLICY_URL", false, &AppSettings::privacyPolicyUrl},
      {"frameRate", "KG_FRAME_RATE", false, &AppSettings::frameRate},
  }};
  return settings;
}

std::string AppSettings::DefaultFileText() {
  const AppSettings defaults;
  // ordered_json keeps the file in the order of Settings(), the order a person reads best.
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const Setting& setting : Settings()) document[setting.name] = defaults.*setting.field;
  return document.dump(2) + "\n";
}

AppSettings AppSettings::Load(const std::filesystem::path& dataDir, std::vector<std::string>* log) {
  const std::filesystem::path path = dataDir / kFileName;
  AppSettings settings;
  std::error_code ec;
  const bool present = std::filesystem::exists(path, ec);
  if (ec) throw SettingsError("settings: cannot look for " + path.string() + ": " + ec.message());
  if (present) {
    ApplyFile(settings, path, ReadFile(path));
  } else {
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
      throw SettingsError("settings: cannot create data directory " + dataDir.string() + ": " +
                          ec.message());
    }
    WriteFile(path, DefaultFileText());
    if (log) log->push_back("settings: wrote the defaults to " + path.string());
  }
  ApplyEnvironment(settings);
  CheckLength(log, "applovinSdkKey", settings.applovinSdkKey, 86);
  CheckLength(log, "tenjinApiKey", settings.tenjinApiKey, 32);
  return settings;
}

std::string AppSettings::Describe() const {
  std::string text;
  const auto& all = Settings();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string& value = this->*all[i].field;
    std::string shown;
    if (all[i].secret) {
      shown = value.empty() ? "empty" : "set";
    } else {
      shown = nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    if (!text.empty()) text += ' ';
    text.append(all[i].name).append("=").append(shown).append(" (");
    text.append(SourceName(sources[i])).append(")");
  }
  return text;
}

}  // namespace kg
