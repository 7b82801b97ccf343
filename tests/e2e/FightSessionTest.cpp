// Whole first matches through the command line: past the intro screen, into the match panel,
// a fight kept going by screen taps (or left alone), the result screen, the claim, and the
// gym back after the reload.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "DumpFields.h"
#include "RunSupport.h"

namespace {

using nlohmann::json;

using e2e::Fields;

const json& Object(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o;
  static const json none = json{{"active", false}, {"text", ""}};
  ADD_FAILURE() << "no object " << path;
  return none;
}

int CountEvents(const json& dump, const std::string& name) {
  int n = 0;
  for (const auto& e : dump["events"]) n += e["name"] == name;
  return n;
}

int Interstitials(const json& dump) {
  int n = 0;
  for (const auto& a : dump["ads"]) n += a["kind"] == "interstitial" && a["event"] == "show";
  return n;
}

// Waits are real seconds; the loading scene hands over at 2.5 s. The arena shows 5 s after the
// fight button and taps count from 8.6 s; a tap keeps the client attacking for 2 s, so one a
// second carries him through. The first tap presses the power button and slides off to the
// screen's right edge, where the finger stays: away from the result screen's claim, which
// comes 5 s after the knock-out and is pressed on purpose. Without taps the client never
// attacks and the opponent wins in under a minute.
std::string MatchScript(bool tapping, const std::string& resultDump) {
  std::string s =
      "# a first match\n"
      "wait 5\n"
      "click MainCanvas/MatchButton\n"
      "wait 1\n"
      "click FightSceneController.fightBtn\n";
  if (tapping) {
    s += "wait 8.8\ndrag FightSceneController.PowerBtn 540\n";
    for (int i = 0; i < 30; ++i) s += "wait 0.9\nscreentap\n";
    s += "wait 2\n";
  } else {
    s += "wait 60\n";
  }
  s += "dump " + resultDump + "\n";
  s += "click @GameUIManager.claimRewardFight\n";
  s += "wait 1\n";
  s += "quit\n";
  return s;
}

TEST(FightSession, AFirstMatchEndsOnTheResultScreenAndItsClaimPaysAndRecordsIt) {
  const struct {
    const char* name;
    bool tapping;
    bool won;
    const char* reward;  // a small character's
    int lastUnlockedMatch;
  } cases[] = {
      {"won by tapping", true, true, "500", 1},
      {"lost without a tap", false, false, "200", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e2e::TempDir dir;
    // A player past the intro and the tutorial: the match is what this test plays.
    e2e::SeedStore(dir.path, {{"justNew", 1}, {"tutorialStep", 6}});
    const std::string mid = dir / "result-screen.json";
    auto run = e2e::RunGame(
        "--headless --data-dir " + dir.path.string() + " --seconds 0 --script - --dump -",
        MatchScript(c.tapping, mid));
    ASSERT_EQ(run.status, 0) << run.output;
    const json atResult = json::parse(e2e::ReadFile(mid));
    const json end = json::parse(run.output);

    const json& fight = Fields(atResult, "FightSceneController");
    EXPECT_EQ(Object(atResult, fight["winUI"])["active"], c.won);
    EXPECT_EQ(Object(atResult, fight["loseUI"])["active"], !c.won);
    EXPECT_EQ(Object(atResult, fight["rewardTxt"])["text"], c.reward);
    EXPECT_EQ(atResult["time"]["timeScale"], 1);  // the finishing slow motion has ended
    EXPECT_EQ(CountEvents(atResult, "game_fight"), 1);
    EXPECT_EQ(CountEvents(atResult, "game_win"), c.won ? 1 : 0);
    EXPECT_EQ(Interstitials(atResult), 1);  // one knock-out, one ad

    // The claim paid what the screen showed, recorded a win only, saved and reloaded.
    const json& store = end["store"];
    EXPECT_EQ(store.value("lastUnlockedMatch", json{{"value", 0}})["value"], c.lastUnlockedMatch);
    EXPECT_FALSE(store.contains("lastUnlockedClient"));
    const double before = Fields(atResult, "GameUIManager")["energyCurrent"].get<double>();
    EXPECT_DOUBLE_EQ(Fields(end, "GameUIManager")["energyCurrent"].get<double>(),
                     before + std::stod(c.reward));
    EXPECT_EQ(Fields(end, "ClientsController")["currentMatch"], c.lastUnlockedMatch);
    EXPECT_EQ(CountEvents(end, "game_start"), 2);  // the reload started the gym again
    EXPECT_EQ(end["time"]["timeScale"], 1);
    EXPECT_EQ(Interstitials(end), 1);
  }
}

}  // namespace
