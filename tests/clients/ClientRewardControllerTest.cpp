// [ClientRewardController] a client's timed reward: the countdown text and readiness on a small
// scene with a fixed clock, and the claim on the real game scene's client list.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "ClientsSceneFixture.h"
#include "clients/ClientRewardController.h"
#include "clients/ClientUIController.h"
#include "data/CurrencyManager.h"
#include "data/RemoteDataController.h"
#include "gym/GameUIManager.h"
#include "gym/PlayerController.h"
#include "platform/base/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

namespace {

const int64_t kNow = kg::Clock::ToTicks({2026, 12, 22, 12, 0, 0});

int64_t SecondsAgo(double s) {
  return kNow - static_cast<int64_t>(s * kg::Clock::kTicksPerSecond);
}

struct RewardCountdownTest : kg::test::ClientsSceneFixture {
  ClientRewardController* reward = nullptr;

  // One reward button for client 3, set up by its builder before it first runs, as the game
  // scene's are.
  void OpenButton(float waitSeconds) {
    OpenWith(
        [&](kg::Engine& e) {
          e.RegisterScene(0, "Rewards", [&](kg::Scene& s) {
            kg::GameObject* go = s.CreateObject("RewardBtn");
            reward = go->AddComponent<ClientRewardController>();
            reward->rewardBtn = go->AddComponent<kg::Button>();
            reward->rewardBtn->interactable = false;
            reward->rewardTxt = s.CreateObject("RewardTxt", go)->AddComponent<kg::Text>();
            reward->setupInfo(waitSeconds, 3);
          });
        },
        0);
  }
  void StoreClaim(const std::string& ticks) { kg::Prefs::SetString("LastClaim3", ticks); }
  void StoreClaim(int64_t ticks) { StoreClaim(std::to_string(ticks)); }
};

TEST_F(RewardCountdownTest, TheTextCountsDownInHoursMinutesAndWholeSeconds) {
  SetNow(kNow);
  const struct {
    float wait;
    double ago;
    const char* text;
  } cases[] = {
      {90, 24.8, "00:01:05"},  // 65.2 s left
      {90, 30.4, "00:00:59"},  // 59.6 s: seconds are held at 59 before they are rounded
      {90, 31.4, "00:00:59"},  // 58.6 s rounds up
      {90, 89.9, "00:00:00"}, {7200, 3475, "01:02:05"},
      {1800, 0, "00:30:00"},  {108000, 0, "30:00:00"},  // hours are not wrapped at a day
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.ago));
    StoreClaim(SecondsAgo(c.ago));
    OpenButton(c.wait);
    EXPECT_FALSE(reward->isRewardReady());
    EXPECT_FALSE(reward->rewardBtn->interactable);
    EXPECT_EQ(reward->rewardTxt->text, c.text);
  }
}

TEST_F(RewardCountdownTest, ItIsReadyOnlyOnceTheWholeWaitHasPassed) {
  SetNow(kNow);
  StoreClaim(SecondsAgo(90));
  OpenButton(90);
  EXPECT_FALSE(reward->isRewardReady());  // exactly the wait: not yet
  SetNow(kNow + kg::Clock::kTicksPerSecond / 1000);
  EXPECT_TRUE(reward->isRewardReady());
  session->Frame(kFrame);
  EXPECT_TRUE(reward->rewardBtn->interactable);
  EXPECT_EQ(reward->rewardTxt->text, "Claim");
  // Once usable the display stands still.
  reward->rewardTxt->text = "kept";
  session->Frame(kFrame);
  EXPECT_EQ(reward->rewardTxt->text, "kept");
}

TEST_F(RewardCountdownTest, AStoredClaimThatIsNotAPastTickCountNeverPaysEarly) {
  SetNow(kNow);
  const struct {
    const char* name;
    std::string stored;
    bool ready;
    const char* text;
  } cases[] = {
      {"absent", "", true, "Claim"},
      {"an hour in the future (clock set back)",
       std::to_string(kNow + 3600 * kg::Clock::kTicksPerSecond), false, "00:01:30"},
      {"not a number", "yesterday", true, "Claim"},
      {"negative", "-5", true, "Claim"},
      {"trailing text", std::to_string(SecondsAgo(10)) + "x", true, "Claim"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshSave();
    if (!c.stored.empty()) StoreClaim(c.stored);
    OpenButton(90);
    EXPECT_EQ(reward->isRewardReady(), c.ready);
    EXPECT_EQ(reward->rewardTxt->text, c.text);
  }
  // The clock going back while the button runs does not make it ready either.
  StoreClaim(SecondsAgo(10));
  OpenButton(90);
  SetNow(kNow - 7200 * kg::Clock::kTicksPerSecond);
  EXPECT_FALSE(reward->isRewardReady());
}

struct ClientRewardOnSceneTest : kg::test::ClientsSceneFixture {
  void SetUp() override {
    ClientsSceneFixture::SetUp();
    SeenIntro();
    SetNow(kNow);
  }
  void OpenList() {
    Open();
    GameUIManager::Instance->ShowChampionPanel();
    Frames(1);
  }
  kg::GameObject* RewardBtn(int client) {
    return Find("MainCanvas/ChampionPanel/ClientScrollView/ButtonHolder/Client" +
                std::to_string(client) + "/RewardBtn");
  }
  ClientRewardController& Reward(int client) {
    return *RewardBtn(client)->GetComponent<ClientRewardController>();
  }
};

TEST_F(ClientRewardOnSceneTest, AClaimPaysTheRowsAmountStoresItsTimeSavesAndRestartsTheWait) {
  OpenList();
  ASSERT_EQ(Reward(0).rewardTxt->text, "Claim");
  ASSERT_TRUE(Reward(0).rewardBtn->interactable);
  EXPECT_EQ(Reward(0).cashText->text, "14.4K");  // the money format
  const double before = GameUIManager::Instance->energyCurrent;

  Click(RewardBtn(0));
  // Reward row 0: 8 a second for 1800 s, more than five minutes of a new gym's pay.
  EXPECT_DOUBLE_EQ(GameUIManager::Instance->energyCurrent, before + 14400);
  EXPECT_EQ(kg::Prefs::GetString("LastClaim0"), std::to_string(kNow));
  EXPECT_FLOAT_EQ(kg::Prefs::GetFloat("energyCurrent"), static_cast<float>(before + 14400));
  EXPECT_FALSE(Reward(0).rewardBtn->interactable);
  EXPECT_EQ(Reward(0).rewardTxt->text, "00:30:00");

  // Not ready: neither the control nor a direct call pays again.
  Reward(0).rewardClaim();
  EXPECT_DOUBLE_EQ(GameUIManager::Instance->energyCurrent, before + 14400);

  // A new start reads the stored claim: still counting down.
  SetNow(kNow + 600 * kg::Clock::kTicksPerSecond);
  OpenList();
  EXPECT_EQ(Reward(0).rewardTxt->text, "00:20:00");
  SetNow(kNow + 1801 * kg::Clock::kTicksPerSecond);
  Frames(1);
  EXPECT_EQ(Reward(0).rewardTxt->text, "Claim");
  const double again = GameUIManager::Instance->energyCurrent;
  Click(RewardBtn(0));
  EXPECT_DOUBLE_EQ(GameUIManager::Instance->energyCurrent, again + 14400);
}

TEST_F(ClientRewardOnSceneTest, EachButtonCountsDownItsOwnClientsWait) {
  kg::Prefs::SetInt("lastUnlockedClient", 2);
  for (int client = 0; client <= 2; ++client)
    kg::Prefs::SetString("LastClaim" + std::to_string(client), std::to_string(kNow));
  OpenList();
  // Reward rows 0..2 wait 1800, 2700 and 3600 s.
  EXPECT_EQ(Reward(0).rewardTxt->text, "00:30:00");
  EXPECT_EQ(Reward(1).rewardTxt->text, "00:45:00");
  EXPECT_EQ(Reward(2).rewardTxt->text, "01:00:00");
  EXPECT_EQ(Reward(1).ClientID(), 1);
}

TEST_F(ClientRewardOnSceneTest, ALockedClientsRewardIsHiddenAndPaysNothing) {
  OpenList();
  EXPECT_TRUE(RewardBtn(0)->activeSelf());
  EXPECT_FALSE(RewardBtn(1)->activeSelf());
  const double before = GameUIManager::Instance->energyCurrent;
  Reward(1).rewardClaim();
  EXPECT_DOUBLE_EQ(GameUIManager::Instance->energyCurrent, before);
  EXPECT_FALSE(kg::Prefs::HasKey("LastClaim1"));
}

// A grown gym: the row's fixed amount is small change, so a claim pays a sixth of the wait at the
// gym's current pay (at least five minutes of it), and the button says what it pays.
TEST_F(ClientRewardOnSceneTest, AClaimInAGrownGymPaysMinutesOfTheCurrentIncome) {
  kg::Prefs::SetInt("lastUnlockedClient", 1);
  for (const char* key : {"levelArmWeight", "levelLegWeight", "levelBodyWeight"})
    kg::Prefs::SetInt(key, 60);
  kg::Prefs::SetInt("levelArmSpeed", 60);
  OpenList();
  const double perSecond = PlayerController::IncomePerSecond();
  const struct {
    int client;
    double seconds;  // of income: the larger of 300 and the row's wait / 6
  } cases[] = {{0, 300}, {1, 450}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.client);
    const double amount = std::floor(c.seconds * perSecond);
    const DataReward& row = RemoteDataController::instance->rewardData[c.client];
    ASSERT_GT(amount, row.rewardMPS * row.rewardCD) << "income grown past the row's amount";
    EXPECT_DOUBLE_EQ(Reward(c.client).ClaimAmount(), amount);
    EXPECT_EQ(Reward(c.client).cashText->text, CurrencyManager::Convert(amount));
    const double before = GameUIManager::Instance->energyCurrent;
    Click(RewardBtn(c.client));
    EXPECT_NEAR(GameUIManager::Instance->energyCurrent - before, amount, 1e-6);
  }
}

}  // namespace
