// Every game command the README shows in a `sh` block is run here as it is written there (the
// binary's folder aside), from a fresh store in a folder of its own, and must succeed. The make
// commands are run by CI (make test) and scripts/fresh-root-test (install, package).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/RunSupport.h"
#include "support/Shell.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using e2e::ReadFile;
using kg::test::RunShell;

// The lines of the README's ```sh blocks that start one of the game's programs, without their
// trailing comments.
std::vector<std::string> GameCommands(const std::string& readme) {
  std::vector<std::string> out;
  std::istringstream in(readme);
  bool inBlock = false;
  static const std::regex program(R"(^(\S*/)?(knockout-gym|kg_gallery)( |$))");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      inBlock = !inBlock && line == "```sh";
      continue;
    }
    if (!inBlock || !std::regex_search(line, program)) continue;
    if (const auto hash = line.find(" #"); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// The command with the README's binary folder (build-play/bin/, build/bin/ or none, for an
// installed game) replaced by this build's.
std::string ThisBuilds(const std::string& command) {
  const fs::path bin = fs::path(KG_BINARY).parent_path();
  const auto space = command.find(' ');
  const std::string program = fs::path(command.substr(0, space)).filename().string();
  return (bin / program).string() + (space == std::string::npos ? "" : command.substr(space));
}

std::string ProjectVersion() {
  const std::string cmake = ReadFile(fs::path(KG_SOURCE_DIR) / "CMakeLists.txt");
  std::smatch m;
  if (!std::regex_search(cmake, m, std::regex(R"(project\(KnockoutGym VERSION (\S+))")))
    return "(no project version in CMakeLists.txt)";
  return m[1];
}

TEST(ReadmeExamples, EveryGameCommandRunsAsWritten) {
  const auto commands = GameCommands(ReadFile(fs::path(KG_SOURCE_DIR) / "README.md"));
  // The headless run, the example script, --list and --version at least: fewer means the README
  // lost them or this reader no longer finds them.
  ASSERT_GE(commands.size(), 5u);
  for (const auto& command : commands) {
    SCOPED_TRACE(command);
    e2e::TempDir dir;
    // The README's paths are relative to the checkout; what the commands write stays here.
    for (const char* top : {"tests", "tools", "docs", "assets"})
      fs::create_directory_symlink(fs::path(KG_SOURCE_DIR) / top, dir.path / top);
    const auto r = RunShell("cd '" + dir.path.string() + "' && " + ThisBuilds(command));
    ASSERT_EQ(r.status, 0) << r.output;

    if (command.find("--version") != std::string::npos) {
      EXPECT_EQ(r.output, "knockout-gym " + ProjectVersion() + "\n");
    } else if (command.find("--list") != std::string::npos) {
      EXPECT_NE(r.output.find("MainCanvas/MatchButton\t"), std::string::npos);
    } else if (command.find("--dump -") != std::string::npos) {
      const auto start = r.output.find('{');
      ASSERT_NE(start, std::string::npos) << r.output;
      EXPECT_TRUE(json::parse(r.output.substr(start)).contains("store"));
    } else if (command.find("first-session.txt") != std::string::npos) {
      // As the README says: past the intro, the two first upgrades bought, two pictures.
      const json state = json::parse(ReadFile(dir.path / "out.json"));
      EXPECT_EQ(state["store"]["levelArmSpeed"]["value"], 2);
      EXPECT_EQ(state["store"]["levelArmWeight"]["value"], 2);
      EXPECT_GE(state["store"]["tutorialStep"]["value"].get<int>(), 3);
      EXPECT_TRUE(fs::exists(dir.path / "after-intro.png"));
      EXPECT_TRUE(fs::exists(dir.path / "first-upgrades.png"));
    } else if (command.find("kg_gallery") != std::string::npos) {
      EXPECT_TRUE(fs::exists(dir.path / "gallery-pictures" / "gym-idle.png")) << r.output;
    } else {
      ADD_FAILURE() << "a README command this test does not check: add what it must show";
    }
  }
}

}  // namespace
