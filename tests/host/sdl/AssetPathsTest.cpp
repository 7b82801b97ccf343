// Where the game finds its sprites: beside a build, in an installed prefix, or where KG_ASSETS
// says; and, when nowhere, every place it looked.
#include "host/sdl/AssetPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Tree : ::testing::Test {
  fs::path top =
      fs::temp_directory_path() /
      ("kg-assets-" + std::to_string(std::random_device{}()) + "-" + std::to_string(::getpid()));
  void TearDown() override { fs::remove_all(top); }
  fs::path Assets(const std::string& where) {
    fs::create_directories(top / where / "sprites");
    return top / where;
  }
};

TEST_F(Tree, TakesTheFirstPlaceThatHoldsSprites) {
  struct Case {
    const char* name;
    std::vector<std::string> assets;  // folders made with a sprites/ inside
    std::string executable;           // relative to the tree
    std::string environment;          // relative to the tree, or empty
    std::string expected;             // relative to the tree, or empty for none
  };
  const Case cases[] = {
      {"a build inside the checkout",
       {"src/assets"},
       "src/build/bin/knockout-gym",
       "",
       "src/assets"},
      {"an installed prefix",
       {"usr/share/knockout-gym/assets"},
       "usr/bin/knockout-gym",
       "",
       "usr/share/knockout-gym/assets"},
      {"assets beside the binary win over the prefix",
       {"opt/bin/assets", "opt/share/knockout-gym/assets"},
       "opt/bin/knockout-gym",
       "",
       "opt/bin/assets"},
      {"KG_ASSETS wins",
       {"mine", "usr/share/knockout-gym/assets"},
       "usr/bin/knockout-gym",
       "mine",
       "mine"},
      {"KG_ASSETS without sprites is not passed over",
       {"usr/share/knockout-gym/assets"},
       "usr/bin/knockout-gym",
       "empty",
       ""},
      {"nothing anywhere", {}, "moved/knockout-gym", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(top);
    fs::create_directories(top / "empty");
    for (const auto& a : c.assets) Assets(a);
    kg::host::AssetSearchInputs in;
    in.executable = top / c.executable;
    in.workingDirectory = top / "empty";
    if (!c.environment.empty()) in.environment = (top / c.environment).string();
    const auto found = kg::host::FindAssets(in);
    EXPECT_EQ(found.root, c.expected.empty() ? fs::path() : top / c.expected);
    if (c.expected.empty()) {
      EXPECT_FALSE(found.looked.empty());
    } else {
      EXPECT_EQ(found.looked.back(), found.root);
    }
  }
}

TEST_F(Tree, SaysEveryPlaceItLookedWhenNothingIsFound) {
  fs::create_directories(top / "cwd");
  kg::host::AssetSearchInputs in;
  in.executable = top / "game/bin/knockout-gym";
  in.workingDirectory = top / "cwd";
  in.builtIn = {top / "prefix/share/knockout-gym/assets"};
  const auto found = kg::host::FindAssets(in);
  EXPECT_TRUE(found.root.empty());
  const auto& looked = found.looked;
  for (const fs::path& expected :
       {top / "game/bin/assets", top / "game/assets", top / "game/share/knockout-gym/assets",
        top / "cwd/assets", top / "prefix/share/knockout-gym/assets"})
    EXPECT_NE(std::find(looked.begin(), looked.end(), expected), looked.end()) << expected;
  // The built-in folders come last: a game moved with its assets uses those it brought.
  EXPECT_EQ(looked.back(), top / "prefix/share/knockout-gym/assets");
}

}  // namespace
