// [e2e] The tutorial's first purchases as a new player makes them: the tap, the weight, the
// speed, and the exercise the tutorial points at, bought with the money of the first minute.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "DumpFields.h"
#include "RunSupport.h"

namespace {

using e2e::Fields;
using nlohmann::json;

const json* ObjectAt(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return &o;
  ADD_FAILURE() << "no object " << path;
  return nullptr;
}

TEST(FirstPurchases, TheTutorialsExerciseCostsAtMostAHundredAndANewPlayerBuysItAtItsStep) {
  e2e::TempDir dir;
  std::string script = "wait 3.5\n";
  for (int line = 1; line <= 11; ++line)
    script += "wait 0.3\nclick IntroDialogue/TapArea\nwait 0.3\nclick IntroDialogue/TapArea\n";
  script += R"(wait 1
tap Gym/Player
wait 3
click MainCanvas/Bottom/ArmPage/WeightButton
wait 3
click MainCanvas/Bottom/ArmPage/SpeedButton
wait 3
click MainCanvas/ExcercisePanel/ExerciseScrollView/ExerciseBar/Exercise1
wait 1
)";
  script += "dump " + (dir / "offer.json") + "\nclick MainCanvas/PopupUnlock/Dialog/BuyButton\n";
  script += "wait 1\nquit\n";
  auto run = e2e::RunGame(
      "--headless --data-dir " + dir.path.string() + " --seconds 0 --script - --dump -", script);
  ASSERT_EQ(run.status, 0) << run.output;

  const json offer = json::parse(e2e::ReadFile(dir / "offer.json"));
  const json* price = ObjectAt(offer, "MainCanvas/PopupUnlock/Dialog/ExercisePrice");
  ASSERT_NE(price, nullptr);
  const double cost = std::stod((*price)["text"].get<std::string>());
  EXPECT_GT(cost, 0);
  EXPECT_LE(cost, 100);
  EXPECT_GT(Fields(offer, "GameUIManager")["energyCurrent"].get<double>(), cost)
      << "affordable at the step that offers it";

  const json end = json::parse(run.output);
  EXPECT_EQ(end["store"]["exercise1"]["value"], 1) << "bought";
  EXPECT_EQ(end["store"]["tutorialStep"]["value"], 4) << "the first purchases done";
  const json* popup = ObjectAt(end, "MainCanvas/PopupUnlock");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE((*popup)["activeInHierarchy"].get<bool>());
}

}  // namespace
