// A whole first match through the command line: the player opens the match panel, starts the
// fight, taps through it, claims the win, and the save and the reports show it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../e2e/RunSupport.h"

namespace {

using nlohmann::json;

std::string MatchScript(const std::string& beforeClaim) {
  // The loading scene hands over at 2.5 s; the intro screen covers a new player's gym.
  std::string s = R"(# a first match
wait 3
click @ClientsController.hideIntroScreen
wait 1
click @GameUIManager.ShowMatchPanel
click MatchPanel/FightBtn
# arena at 5 s, bell at 8.6 s
wait 8.8
)";
  // A tap a second keeps the client's window open. A screen tap lands where the finger last
  // was: on the rage bar, beside the result screen's claim, so the taps claim nothing.
  s += "click FightingUI/RageBar\n";
  for (int i = 0; i < 25; ++i) s += "screentap\nwait 1\n";
  s += R"(# the result screen is up 5 s after the knock-out
dump )" +
       beforeClaim + R"(
click @ClientsController.OnClientWin
wait 1
quit
)";
  return s;
}

int CountEvents(const json& dump, const std::string& name) {
  int n = 0;
  for (const auto& e : dump["events"]) n += e["name"] == name;
  return n;
}

double Money(const json& dump) {
  for (const auto& c : dump["components"])
    if (c["type"] == "GameUIManager") return c["fields"]["energyCurrent"].get<double>();
  ADD_FAILURE() << "no GameUIManager in the dump";
  return 0;
}

TEST(FightSession, AScriptedMatchIsWonClaimedAndRecorded) {
  e2e::TempDir dir;
  const auto run = e2e::RunGame(
      "--headless --data-dir " + dir.path.string() + " --seconds 0 --script - --dump -",
      MatchScript(dir / "before.json"));
  ASSERT_EQ(run.status, 0) << run.output;
  const json d = json::parse(run.output);
  const json& store = d["store"];
  EXPECT_EQ(store.at("lastUnlockedMatch").at("value"), 1);
  EXPECT_EQ(CountEvents(d, "game_fight"), 1);
  EXPECT_EQ(CountEvents(d, "game_win"), 1);
  EXPECT_EQ(d["time"]["timeScale"], 1);
  int shows = 0;
  for (const auto& a : d["ads"]) shows += a["kind"] == "interstitial" && a["event"] == "show";
  EXPECT_EQ(shows, 1);
  // The small character's win pays 500; the claim reloaded the scene, so the arena is hidden
  // again.
  const json before = json::parse(e2e::ReadFile(dir / "before.json"));
  EXPECT_EQ(before["time"]["timeScale"], 1);
  EXPECT_EQ(Money(d) - Money(before), 500);
  bool arenaListed = false;
  for (const auto& o : d["objects"]) {
    if (o["path"] != "GymCameraRig/FightScene") continue;
    arenaListed = true;
    EXPECT_FALSE(o["activeInHierarchy"].get<bool>());
  }
  EXPECT_TRUE(arenaListed);
}

}  // namespace
