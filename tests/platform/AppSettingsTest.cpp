/*
 * Checks how AppSettings::Load combines built-in defaults, a JSON file in the data directory and
 * environment variables, where the file beats a default and a variable beats both. The fixture
 * gives each test a scratch directory and an environment cleared of the settings' variables, so a
 * result depends on what the test itself writes or sets. Load either returns settings, writing a
 * default file when there is none, or throws SettingsError and leaves the file's bytes alone.
 * Other tests cover what must not leak or change: key values in the description and the log, the
 * targets of symbolic links, and the file's permissions.
 */
#include "platform/store/AppSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "ScratchDir.h"

namespace kg {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

const std::string kApplovinKey(86, 'k');
const std::string kTenjinKey = "0123456789ABCDEF0123456789ABCDEF";

// Runs each test with none of the KG_ variables set, and puts the caller's back afterwards.
class AppSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& setting : AppSettings::Settings()) {
      const char* value = std::getenv(setting.environment);
      // The value is copied before unsetenv, which may end the life of getenv's pointer. nullopt
      // marks a variable that was not set, which differs from one set to nothing: an empty
      // variable still overrides the file.
      saved_[setting.environment] = value ? std::optional<std::string>(value) : std::nullopt;
      ::unsetenv(setting.environment);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  std::filesystem::path File() const { return dir_ / AppSettings::kFileName; }
  AppSettings Load() { return AppSettings::Load(dir_.path(), &log_); }

  ScratchDir dir_;
  std::vector<std::string> log_;
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(AppSettingsTest, AMissingFileIsWrittenWithTheTestIdentifiersForAPersonToEdit) {
  const AppSettings settings = Load();
  EXPECT_EQ(settings.admobAppId, "ca-app-pub-3940256099942544~3347511713");
  EXPECT_EQ(settings.interstitialAdUnit, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(settings.rewardedAdUnit, "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(settings.applovinSdkKey, "");
  EXPECT_EQ(settings.tenjinApiKey, "");
  EXPECT_EQ(settings.privacyPolicyUrl, "");
  for (const auto source : settings.sources) EXPECT_EQ(source, AppSettings::Source::Default);

  const std::string text = ReadBytes(File());
  EXPECT_EQ(text, AppSettings::DefaultFileText());
  EXPECT_EQ(text.rfind("{\n  \"admobAppId\": \"ca-app-pub-3940256099942544~3347511713\",\n", 0), 0u)
      << text;
  const auto document = nlohmann::json::parse(text);
  EXPECT_EQ(document.size(), AppSettings::kCount);
  // Reading the written file gives the same settings, now from the file.
  const AppSettings again = Load();
  EXPECT_EQ(again.rewardedAdUnit, settings.rewardedAdUnit);
  // A source tells where a value came from, not whether it differs from the default: the written
  // file names this setting, so it counts as File.
  EXPECT_EQ(again.sources[0], AppSettings::Source::File);
}

TEST_F(AppSettingsTest, TheFileSetsWhatItNamesAndTheRestKeepTheirDefaults) {
  WriteBytes(File(), R"({"rewardedAdUnit": "ca-app-pub-1/2", "tenjinApiKey": ")" + kTenjinKey +
                         R"(", "privacyPolicyUrl": "https://example.com/privacy"})");
  const AppSettings settings = Load();
  EXPECT_EQ(settings.rewardedAdUnit, "ca-app-pub-1/2");
  EXPECT_EQ(settings.tenjinApiKey, kTenjinKey);
  EXPECT_EQ(settings.privacyPolicyUrl, "https://example.com/privacy");
  EXPECT_EQ(settings.interstitialAdUnit, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_TRUE(log_.empty());
}

TEST_F(AppSettingsTest, AnEnvironmentVariableWinsOverTheFileEvenWhenEmpty) {
  WriteBytes(File(), R"({"interstitialAdUnit": "from-file", "privacyPolicyUrl": "from-file"})");
  ::setenv("KG_INTERSTITIAL_AD_UNIT", "from-env", 1);
  ::setenv("KG_APPLOVIN_SDK_KEY", kApplovinKey.c_str(), 1);
  ::setenv("KG_PRIVACY_POLICY_URL", "", 1);
  const AppSettings settings = Load();
  EXPECT_EQ(settings.interstitialAdUnit, "from-env");
  EXPECT_EQ(settings.applovinSdkKey, kApplovinKey);
  // An empty variable counts as set, so it clears the value from the file; an unset one would have
  // left it.
  EXPECT_EQ(settings.privacyPolicyUrl, "");
  EXPECT_EQ(settings.sources[1], AppSettings::Source::Environment);
  EXPECT_EQ(settings.sources[2], AppSettings::Source::Default);
  // The file is a person's: the environment never writes into it.
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(File()))["interstitialAdUnit"], "from-file");
}

TEST_F(AppSettingsTest, EachVariableOverridesItsOwnSetting) {
  // Each variable carries its own setting's name, so one wired to the wrong field shows up as a
  // wrong suffix.
  for (const auto& setting : AppSettings::Settings()) {
    ::setenv(setting.environment, (std::string("env-") + setting.name).c_str(), 1);
  }
  const AppSettings settings = Load();
  for (const auto& setting : AppSettings::Settings()) {
    EXPECT_EQ(settings.*setting.field, std::string("env-") + setting.name) << setting.environment;
  }
}

struct BadFile {
  const char* name;
  const char* text;
  const char* mentions;
};

// UnknownName differs from admobAppId only in the case of its last letter, so names are matched
// exactly. The last row is well-formed JSON whose number is too large for a double; its good first
// member makes sure the error names the setting where reading stopped.
const BadFile kBadFiles[] = {
    {"Malformed", R"({"admobAppId": "ca-app-pub-1~2",)", "parse error"},
    {"Empty", "", "parse error"},
    {"NotAnObject", R"(["ca-app-pub-1~2"])", "one JSON object"},
    {"NotAString", R"({"admobAppId": 12})", "\"admobAppId\" must be a string"},
    {"UnknownName", R"({"admobAppID": "ca-app-pub-1~2"})", "unknown setting \"admobAppID\""},
    {"NumberBeyondADouble", R"({"rewardedAdUnit": "x", "admobAppId": 1e99999})",
     "at setting \"admobAppId\": number overflow"},
};

// GoogleTest finds this by argument-dependent lookup, so it stays in BadFile's namespace;
// otherwise a case would be printed as raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.name;
}

class AppSettingsBadFileTest : public AppSettingsTest,
                               public ::testing::WithParamInterface<BadFile> {};

TEST_P(AppSettingsBadFileTest, IsAnErrorNamingTheFileAndIsNotOverwritten) {
  WriteBytes(File(), GetParam().text);
  try {
    Load();
    FAIL() << "no error";
  } catch (const SettingsError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(File().string()), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
  }
  // Writing defaults is for a missing file. One that cannot be understood may hold a person's
  // edits, so its bytes must survive the error.
  EXPECT_EQ(ReadBytes(File()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Files, AppSettingsBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AppSettingsTest, DescribeNamesEveryIdentifierButMasksTheKeys) {
  ::setenv("KG_APPLOVIN_SDK_KEY", "short-secret-value", 1);
  const AppSettings settings = Load();
  const std::string text = settings.Describe();
  EXPECT_EQ(text.find("short-secret-value"), std::string::npos) << text;
  EXPECT_NE(text.find("applovinSdkKey=set (environment)"), std::string::npos) << text;
  EXPECT_NE(text.find("tenjinApiKey=empty (default)"), std::string::npos) << text;
  EXPECT_NE(text.find("rewardedAdUnit=\"ca-app-pub-3940256099942544/5224354917\""),
            std::string::npos)
      << text;
  // A key of the wrong length is reported by its length alone.
  bool warned = false;
  for (const std::string& line : log_) {
    EXPECT_EQ(line.find("short-secret-value"), std::string::npos) << line;
    warned =
        warned || line.find("applovinSdkKey has 18 characters, expected 86") != std::string::npos;
  }
  EXPECT_TRUE(warned);
}

TEST_F(AppSettingsTest, AFifoInPlaceOfTheFileIsAnErrorNotAHang) {
  // Opening a FIFO for reading normally blocks until a writer appears, and here none does, so Load
  // has to learn the file's type without such an open.
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  try {
    Load();
    FAIL() << "no error";
  } catch (const SettingsError& error) {
    EXPECT_NE(std::string(error.what()).find("is not a regular file"), std::string::npos)
        << error.what();
  }
}

// Links planted in the data directory: the settings are never read or written through one, and
// what a link points to keeps its bytes and its mode.
TEST_F(AppSettingsTest, LinksInPlaceOfTheFileOrItsTemporaryAreNeverFollowed) {
  ScratchDir elsewhere;
  const auto victim = elsewhere / "victim";
  WriteBytes(victim, "precious");
  std::filesystem::permissions(victim, std::filesystem::perms(0644));

  // A link at a predictable temporary name: a save that simply opened this path for writing would
  // overwrite victim.
  std::filesystem::create_symlink(victim, File().string() + ".tmp");
  Load();  // no file yet: it is written, through a temporary of its own
  EXPECT_EQ(ReadBytes(victim), "precious");
  // symlink_status looks at the name itself, where status would follow a link and report a regular
  // file too.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(File())));

  std::filesystem::remove(File());
  std::filesystem::create_symlink(victim, File());
  try {
    Load();
    FAIL() << "read through a link";
  } catch (const SettingsError& error) {
    EXPECT_NE(std::string(error.what()).find("is a symbolic link"), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(ReadBytes(victim), "precious");
  // Load tightens the mode of a file it reads, as the next test shows; that must not reach through
  // the link.
  EXPECT_EQ(std::filesystem::status(victim).permissions(), std::filesystem::perms(0644));
}

TEST_F(AppSettingsTest, TheFileHoldingTheKeysIsReadableByItsOwnerOnly) {
  // Under a umask of 022 a file made with default modes would be readable by others, so the
  // owner-only mode must come from Load and not from a strict umask of the caller.
  const mode_t umask = ::umask(022);
  Load();
  ::umask(umask);
  EXPECT_EQ(std::filesystem::status(File()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // A file an older version left world-readable is closed up when it is read.
  std::filesystem::permissions(File(), std::filesystem::perms::others_read,
                               std::filesystem::perm_options::add);
  Load();
  EXPECT_EQ(std::filesystem::status(File()).permissions() & std::filesystem::perms::others_read,
            std::filesystem::perms::none);
}

TEST_F(AppSettingsTest, AMissingDataDirectoryIsCreated) {
  const std::filesystem::path nested = dir_ / "a" / "b";
  AppSettings::Load(nested, nullptr);
  EXPECT_TRUE(std::filesystem::exists(nested / AppSettings::kFileName));
}

TEST_F(AppSettingsTest, ADataDirectoryThatCannotBeCreatedIsAnError) {
  // A regular file stands where a parent directory is needed, and the failure to create one has to
  // surface as SettingsError.
  WriteBytes(dir_ / "plain-file", "x");
  EXPECT_THROW(AppSettings::Load(dir_ / "plain-file" / "data", nullptr), SettingsError);
}

}  // namespace
}  // namespace kg
