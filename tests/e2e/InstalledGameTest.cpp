// The game as `make install` lays it out: binary, assets, desktop entry and icon under a prefix,
// and a game that finds no assets saying where it looked instead of drawing blank shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/RunSupport.h"
#include "support/Shell.h"

namespace {

namespace fs = std::filesystem;

using kg::test::RunShell;

TEST(InstalledGame, InstallPutsEverythingWhereADesktopLooks) {
  e2e::TempDir prefix;
  const fs::path build = fs::path(KG_BINARY).parent_path().parent_path();
  const auto install = RunShell("LC_ALL=C cmake --install '" + build.string() + "' --prefix '" +
                                prefix.path.string() + "'");
  ASSERT_EQ(install.status, 0) << install.output;
  const fs::path game = prefix.path / "bin/knockout-gym";
  EXPECT_TRUE(fs::exists(game));
  EXPECT_TRUE(fs::exists(prefix.path / "share/knockout-gym/assets/sprites/fist.svg"));
  EXPECT_TRUE(fs::exists(prefix.path / "share/knockout-gym/assets/fonts"));
  EXPECT_TRUE(fs::exists(prefix.path / "share/icons/hicolor/scalable/apps/knockout-gym.svg"));
  // The balance tables are in the binary: the installed assets do not carry them.
  EXPECT_FALSE(fs::exists(prefix.path / "share/knockout-gym/assets/tables"));
  const std::string entry = e2e::ReadFile(prefix.path / "share/applications/knockout-gym.desktop");
  EXPECT_NE(entry.find("\nExec=" + game.string() + "\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=knockout-gym\n"), std::string::npos) << entry;

  const auto version = RunShell("'" + game.string() + "' --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("knockout-gym ", 0), 0u) << version.output;

  // Played from elsewhere, the installed game draws with the assets it brought.
  e2e::TempDir data;
  const auto shot =
      RunShell("cd / && '" + game.string() + "' --headless --seconds 1 --data-dir '" +
               data.path.string() + "' --screenshot '" + (data / "shot.png") + "' --at 0.5");
  EXPECT_EQ(shot.status, 0) << shot.output;
  EXPECT_TRUE(fs::exists(data / "shot.png"));
}

TEST(InstalledGame, WithoutAssetsItSaysWhereItLookedAndStops) {
  e2e::TempDir empty;
  // A window and a screenshot both need the pictures; a plain headless run does not.
  for (const std::string args : {"--headless --seconds 1 --screenshot x.png --at 0.5", ""}) {
    SCOPED_TRACE(args);
    const auto r = RunShell("KG_ASSETS='" + empty.path.string() +
                            "' DISPLAY= WAYLAND_DISPLAY= " + std::string(KG_BINARY) + " " + args +
                            " --data-dir '" + (empty / "d") + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("KG_ASSETS is " + empty.path.string() + ", which holds no sprites"),
              std::string::npos)
        << r.output;
  }
  const auto headless = RunShell("KG_ASSETS='" + empty.path.string() + "' " +
                                 std::string(KG_BINARY) + " --headless --seconds 1");
  EXPECT_EQ(headless.status, 0) << headless.output;
}

}  // namespace
