// The analytics events with their exact names, parameter keys and values, the social app
// events, and the attribution client that sends nothing without a key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/run/Runtime.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Services.h"
#include "services/FbManager.h"
#include "services/SendEventFirebase.h"
#include "services/TenjinManager.h"

namespace {

// Joins call and detail with a space: "sendEvent" with "open (key set)" becomes "sendEvent open
// (key set)". A record without detail stays bare, so "init" has no trailing space.
std::vector<std::string> Calls(const std::vector<kg::ServiceCall>& calls) {
  std::vector<std::string> out;
  for (const kg::ServiceCall& c : calls)
    out.push_back(c.detail.empty() ? c.call : c.call + " " + c.detail);
  return out;
}

// Each case on fresh service stand-ins.
struct OnRuntime : ::testing::Test {
  // GoogleTest builds a new fixture object for each test, so each one gets its own runtime. The
  // aliases below reuse this struct under three suite names.
  kg::Runtime runtime;
};

using SendEventFirebaseTest = OnRuntime;

TEST_F(SendEventFirebaseTest, EveryEventCarriesItsKeysInOrder) {
  // Each row pairs a send with the exact line it must produce, so a changed name, key, key order
  // or value type fails. Numbers stay unquoted and an empty type is still sent as "". The time is
  // 0.0 because no frame has run.
  const struct {
    std::function<void()> send;
    const char* line;
  } cases[] = {
      {[] { SendEventFirebase::SendEvent_game_start(3, 1, 7); },
       R"({"name":"game_start","params":{"levelArm":3,"levelLeg":1,"levelBody":7},"t":0.0})"},
      {[] { SendEventFirebase::SendEvent_game_fight("big"); },
       R"({"name":"game_fight","params":{"enemysize":"big"},"t":0.0})"},
      {[] { SendEventFirebase::SendEvent_game_win("small"); },
       R"({"name":"game_win","params":{"enemysize":"small"},"t":0.0})"},
      {[] { SendEventFirebase::SendEvent_upgrade_speed("", 4); },
       R"({"name":"upgrade_speed","params":{"type":"","levelSpeed":4},"t":0.0})"},
      {[] { SendEventFirebase::SendEvent_upgrade_weight("", 9); },
       R"({"name":"upgrade_weight","params":{"type":"","levelWeight":9},"t":0.0})"},
      {[] { SendEventFirebase::SendEvent_exercise_arm_click(2, 5); },
       R"({"name":"exercise_arm_click","params":{"levelSpeed":2,"levelWeight":5},"t":0.0})"},
      {[] { SendEventFirebase::SendEvent_exercise_leg_click(6, 8); },
       R"({"name":"exercise_leg_click","params":{"levelSpeed":6,"levelWeight":8},"t":0.0})"},
      {[] { SendEventFirebase::SendEvent_exercise_body_click(1, 1); },
       R"({"name":"exercise_body_click","params":{"levelSpeed":1,"levelWeight":1},"t":0.0})"},
      {[] { SendEventFirebase::SendEvent_fight_tap(); },
       R"({"name":"fight_tap","params":{},"t":0.0})"},
  };
  for (const auto& c : cases) {
    // Events pile up across the rows, so the count is taken before each send. Exactly one more
    // must follow, which also makes back() the event just sent.
    const std::size_t before = kg::Services::Analytics().events().size();
    c.send();
    const auto& events = kg::Services::Analytics().events();
    ASSERT_EQ(events.size(), before + 1) << c.line;
    EXPECT_EQ(kg::Analytics::JsonLine(events.back()), c.line);
  }
}

TEST_F(SendEventFirebaseTest, IntegersAreSentAsSixtyFourBitNumbers) {
  SendEventFirebase::SendEvent_game_start(2147483647, -1, 0);
  const auto& p = kg::Services::Analytics().events().back().params;
  ASSERT_EQ(p.size(), 3u);
  // std::get throws if the value is held as another type, so these lines check the 64-bit type as
  // well as the number. The inputs cover the largest 32-bit int, a negative and zero.
  EXPECT_EQ(std::get<std::int64_t>(p[0].value), 2147483647);
  EXPECT_EQ(std::get<std::int64_t>(p[1].value), -1);
  EXPECT_EQ(std::get<std::int64_t>(p[2].value), 0);
}

using FbManagerTest = OnRuntime;

TEST_F(FbManagerTest, ActivatesOnceInitialisedAndLogsBareAppEvents) {
  FbManager fb;
  fb.InitalizeFacebook();
  // Initialisation is only requested at this point. Its completion, and the activation that hangs
  // on it, arrive with the next frame.
  EXPECT_EQ(Calls(kg::Services::Social().calls()), (std::vector<std::string>{"init"}));
  runtime.Frame(1.0 / 60);
  fb.InitalizeFacebook();  // already initialised: activates at once
  fb.LogLevel_achievedEvent();
  fb.LogUnlocked_unitEvent();
  fb.LogRewarded_shownEvent();
  // The second InitalizeFacebook call adds one "activateApp" but no second "init". The app events
  // carry a name and no parameters.
  EXPECT_EQ(Calls(kg::Services::Social().calls()),
            (std::vector<std::string>{"init", "initialized", "activateApp", "activateApp",
                                      "logAppEvent level_achieved", "logAppEvent unlocked_unit",
                                      "logAppEvent rewarded_shown"}));
}

using TenjinManagerTest = OnRuntime;

TEST_F(TenjinManagerTest, SendsNothingWithoutAKeyAndTheNameAloneForAnEmptyValue) {
  {
    // The default runtime has no key configured, so neither the connect nor the event may leave a
    // record.
    TenjinManager noKey;
    noKey.SetApiKey();
    noKey.SendEvent("purchase", "5");
    EXPECT_TRUE(kg::Services::Attribution().calls().empty());
  }
  const std::string key = "APIKEY0123456789APIKEY0123456789";
  kg::ServicesConfig config;
  config.settings.tenjinApiKey = key;
  // SetApiKey takes no argument and gets the key from the service settings, so these must be
  // configured before it is called.
  kg::Services::Configure(config);
  TenjinManager tenjin;
  tenjin.SetApiKey();
  tenjin.SendEvent("purchase", "5");
  tenjin.SendEvent("open");
  tenjin.SendEvent("open", "");
  // Every operation fetches the instance first, giving four pairs of records. An empty value is
  // treated like a missing one: both "open" sends leave out the "=", while "purchase" with "5"
  // becomes "purchase=5".
  EXPECT_EQ(Calls(kg::Services::Attribution().calls()),
            (std::vector<std::string>{"getInstance key set", "connect key set",
                                      "getInstance key set", "sendEvent purchase=5 (key set)",
                                      "getInstance key set", "sendEvent open (key set)",
                                      "getInstance key set", "sendEvent open (key set)"}));
  bool connectLogged = false;
  // One pass does two jobs: no line may contain the key, and at least one must mention the
  // connect. The second check proves that the log was in use, so the first is not met by an empty
  // log.
  for (const auto& line : kg::Log::Lines()) {
    EXPECT_EQ(line.find(key), std::string::npos);
    connectLogged |= line.find("connect tenjin") != std::string::npos;
  }
  EXPECT_TRUE(connectLogged);
}

}  // namespace
