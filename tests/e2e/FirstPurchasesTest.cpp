// [e2e] The tutorial's first purchases as a new player makes them: the tap, the weight, the
// speed, and the exercise the tutorial points at, bought with the money of the first minute.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "DumpFields.h"
#include "RunSupport.h"
#include "support/DumpObjects.h"
#include "support/NewPlayerScript.h"

namespace {

using e2e::Fields;
using nlohmann::json;

using kg::test::DumpObject;

TEST(FirstPurchases, TheTutorialsExerciseCostsAtMostAHundredAndANewPlayerBuysItAtItsStep) {
  e2e::TempDir dir;
  std::string script = kg::test::NewPlayerToTheExerciseOffer() + "wait 1\n";
  script += "dump " + (dir / "offer.json") + "\nclick MainCanvas/PopupUnlock/Dialog/BuyButton\n";
  script += "wait 1\nquit\n";
  auto run = e2e::RunGame(
      "--headless --data-dir " + dir.path.string() + " --seconds 0 --script - --dump -", script);
  ASSERT_EQ(run.status, 0) << run.output;

  const json offer = json::parse(e2e::ReadFile(dir / "offer.json"));
  const json* price = DumpObject(offer, "MainCanvas/PopupUnlock/Dialog/ExercisePrice");
  ASSERT_NE(price, nullptr);
  const double cost = std::stod((*price)["text"].get<std::string>());
  EXPECT_GT(cost, 0);
  EXPECT_LE(cost, 100);
  EXPECT_GT(Fields(offer, "GameUIManager")["energyCurrent"].get<double>(), cost)
      << "affordable at the step that offers it";

  const json end = json::parse(run.output);
  EXPECT_EQ(end["store"]["exercise1"]["value"], 1) << "bought";
  EXPECT_EQ(end["store"]["tutorialStep"]["value"], 4) << "the first purchases done";
  const json* popup = DumpObject(end, "MainCanvas/PopupUnlock");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE((*popup)["activeInHierarchy"].get<bool>());
}

}  // namespace
