// A scripted first session in the gym through the command line, then the next run on the same
// data directory: what was bought and earned is all there again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "DumpFields.h"
#include "RunSupport.h"

namespace {

using nlohmann::json;

// Waits are real seconds; the loading scene hands over at 2.5 s and level 1 needs five
// repetitions of 3 s each.
constexpr const char* kFirstSession = R"(# a first session in the gym
wait 20
click MainCanvas/LevelPanel/LevelUpBtn
click MainCanvas/LevelUpPopup/Dialog/X2Button
wait 3
click MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1
# the unlock dialog pops in from nothing
wait 1
click MainCanvas/PopupUnlock/Dialog/BuyButton
wait 50
click MainCanvas/Bottom/ArmPage/SpeedButton
click MainCanvas/Bottom/ArmPage/WeightButton
wait 1
quit
)";

using e2e::Fields;

std::string TextOf(const json& dump, const std::string& path) {
  for (const auto& o : dump["objects"])
    if (o["path"] == path) return o.value("text", "");
  ADD_FAILURE() << "no object " << path;
  return "";
}

int CountEvents(const json& dump, const std::string& name) {
  int n = 0;
  for (const auto& e : dump["events"]) n += e["name"] == name;
  return n;
}

TEST(GymSession, AFirstSessionBuysLevelsUpAndTheNextRunFindsItAll) {
  e2e::TempDir dir;
  // A player who has seen the intro: the intro screen has its own session test.
  e2e::SeedStore(dir.path, {{"justNew", 1}});
  const std::string data = " --data-dir " + dir.path.string();
  auto first =
      e2e::RunGame("--headless" + data + " --seconds 0 --script - --dump -", kFirstSession);
  ASSERT_EQ(first.status, 0) << first.output;
  const json d1 = json::parse(first.output);
  const json& store = d1["store"];
  auto value = [&](const char* key) { return store.at(key).at("value"); };

  EXPECT_EQ(value("levelArmSpeed"), 2);
  EXPECT_EQ(value("levelArmWeight"), 2);
  EXPECT_EQ(value("exercise1"), 1);
  EXPECT_EQ(value("lastSelectedExercise"), 1);
  EXPECT_EQ(value("playerLevel"), 2);
  EXPECT_EQ(value("firstTimePlayer"), 1);
  const int power = value("playerPower");
  EXPECT_GE(power, 50 + 2 * 5);  // two upgrades, 5 to 7 each
  EXPECT_LE(power, 50 + 2 * 7);
  const double exact = std::strtod(value("energyCurrentExact").get<std::string>().c_str(), nullptr);
  EXPECT_EQ(static_cast<float>(exact), value("energyCurrent").get<float>());
  EXPECT_DOUBLE_EQ(Fields(d1, "GameUIManager")["energyCurrent"].get<double>(), exact);

  // The level-up was claimed through the video, and the reports went out.
  int rewards = 0;
  for (const auto& a : d1["ads"]) rewards += a["event"] == "earnedReward";
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(CountEvents(d1, "game_start"), 1);
  EXPECT_EQ(CountEvents(d1, "upgrade_speed"), 1);
  EXPECT_EQ(CountEvents(d1, "upgrade_weight"), 1);

  auto second = e2e::RunGame("--headless" + data + " --seconds 3 --dump -");
  ASSERT_EQ(second.status, 0) << second.output;
  const json d2 = json::parse(second.output);
  const json& hud = Fields(d2, "GameUIManager");
  EXPECT_DOUBLE_EQ(hud["energyCurrent"].get<double>(), exact);  // no second first-start grant
  EXPECT_EQ(hud["playerLevel"], 2);
  EXPECT_EQ(Fields(d2, "ArmManager")["levelSpeed"], 2);
  EXPECT_EQ(Fields(d2, "ArmManager")["levelWeight"], 2);
  EXPECT_EQ(Fields(d2, "ExerciseBarController")["lastSelectedExercise"], 1);
  EXPECT_EQ(Fields(d2, "ExerciseBarController")["amountUnlockedExercise"], 2);
  EXPECT_EQ(TextOf(d2, "MainCanvas/PowerPanel/PowerTxt"), std::to_string(power));
  EXPECT_EQ(TextOf(d2, "MainCanvas/LevelPanel/PlayerLevelTxt"), "2");
}

TEST(GymSession, TheListShowsEveryGymComponent) {
  auto r = e2e::RunGame("--list");
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* type :
       {"GameUIManager", "ExerciseBarController", "ExerciseContentController", "DataManager",
        "PlayerController", "ArmManager", "LegManager", "BodyManager", "GymController",
        "AutoFlyEnergy", "UpgradeUIEffectController", "AudioManager", "AdmodController",
        "SdkBrimvelManager", "TestReward", "FbManager", "TenjinManager"})
    EXPECT_NE(r.output.find(type), std::string::npos) << type;
  EXPECT_NE(r.output.find("onClick=GameUIManager.OnClickButtonLeg"), std::string::npos);
  EXPECT_NE(r.output.find("onClick=ExerciseBarController.unlockExercise"), std::string::npos);
}

}  // namespace
