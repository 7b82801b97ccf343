// [frame][Observer] topics, subscriptions and notification.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/SpaceObserver.h"
#include "platform/run/Runtime.h"
#include "platform/scene/Engine.h"

namespace {

// A hub for a payload that carries a value, so the tests can see what arrives.
class ScoreHub : public Observer<ScoreHub, int> {
  KG_COMPONENT(ScoreHub)
};

// Topic name to subscriber count, as the hub lists them.
template <class Hub>
std::map<std::string, int> Topics(Hub& hub) {
  // Collects the hub's state through the field visitor it already supports. It relies on each
  // topic's name being visited before its callback count, because the count is filed under the
  // last name seen.
  struct Reader : kg::NullFieldVisitor {
    using kg::NullFieldVisitor::Field;
    std::map<std::string, int> topics;
    std::string topic;
    void Field(std::string_view name, std::string& v) override {
      if (name == "topic") topic = v;
    }
    void Field(std::string_view name, int& v) override {
      // Assigns rather than adds, so a topic with no callbacks still gets an entry with 0.
      if (name == "callbacks") topics[topic] = v;
    }
  } reader;
  hub.Inspect(reader);
  return reader.topics;
}

struct ObserverTest : ::testing::Test {
  kg::Runtime runtime;
  kg::Engine& engine = runtime.engine();
  std::vector<std::string> calls;

  void SetUp() override {
    engine.RegisterScene(1, "Game", [](kg::Scene& s) {
      s.CreateObject("SpaceObserver")->AddComponent<SpaceObserver>();
      s.CreateObject("ScoreHub")->AddComponent<ScoreHub>();
    });
    engine.LoadSceneNow(1);
    // One frame runs before each test body, so the hubs are in place when Instance is asked for
    // them.
    runtime.Frame(1.0 / 60);
  }

  // Makes a new subscription on each call, even for the same tag. The callback holds the fixture's
  // address and appends to calls, for example "a:5" for tag a and value 5.
  ScoreHub::CallBackObserver Recorder(std::string tag) {
    return ScoreHub::CallBackObserver(
        [this, tag](const int& v) { calls.push_back(tag + ":" + std::to_string(v)); });
  }
};

TEST_F(ObserverTest, EachPayloadTypeHasItsOwnHubFoundInTheScene) {
  ASSERT_NE(SpaceObserver::Instance(), nullptr);
  ASSERT_NE(ScoreHub::Instance(), nullptr);
  EXPECT_EQ(SpaceObserver::Instance()->gameObject()->name(), "SpaceObserver");
  EXPECT_EQ(ScoreHub::Instance()->gameObject()->name(), "ScoreHub");
}

TEST_F(ObserverTest, NotifyOnAnUnsubscribedTopicDoesNothingAndLeavesAnEmptySet) {
  SpaceObserver& hub = *SpaceObserver::Instance();
  int heard = 0;
  hub.AddObserver("win", SpaceObserver::CallBackObserver([&](const GameData&) { ++heard; }));
  hub.Notify("lose", GameData{});
  hub.Notify("Win", GameData{});  // ordinal: not "win"
  EXPECT_EQ(heard, 0);
  // Both failed notifications made their topic with 0 subscribers, and "win" keeps its 1.
  EXPECT_EQ(Topics(hub), (std::map<std::string, int>{{"Win", 0}, {"lose", 0}, {"win", 1}}));
  hub.Notify("win", GameData{});
  EXPECT_EQ(heard, 1);
}

TEST_F(ObserverTest, ASetHoldsEachCallbackOnce) {
  ScoreHub& hub = *ScoreHub::Instance();
  // Made before b on purpose: the subscriptions below run the other way round, which tells
  // creation order from subscription order.
  const auto a = Recorder("a");
  const auto b = Recorder("b");
  hub.AddObserver("score", b);
  hub.AddObserver("score", a);
  // The repeat is dropped, because the set already holds this very callback.
  hub.AddObserver("score", a);
  hub.AddObserver("score", Recorder("a"));  // same function, another subscription
  hub.Notify("score", 5);
  // In the order the callbacks were made, not the order they subscribed.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:5", "b:5", "a:5"}));

  calls.clear();
  // A copy counts as the same subscription as a, so removing the copy removes a. The second
  // removal finds nothing and is harmless.
  const auto copyOfA = a;
  hub.RemoveObserver("score", copyOfA);
  hub.RemoveObserver("score", copyOfA);
  hub.RemoveObserver("other", b);  // absent: changes nothing but makes the topic
  hub.Notify("score", 6);
  // The remaining "a:6" comes from the separate Recorder("a"), made after b.
  EXPECT_EQ(calls, (std::vector<std::string>{"b:6", "a:6"}));
  EXPECT_EQ(Topics(hub), (std::map<std::string, int>{{"other", 0}, {"score", 2}}));
}

// On the first notification, `first` removes "second" before its turn and adds "late", and neither
// is called. On the next one "late" takes part, while the repeated removal and addition change
// nothing.
TEST_F(ObserverTest, CallbacksMayChangeTheTopicTheyAreNotifiedOn) {
  ScoreHub& hub = *ScoreHub::Instance();
  std::vector<ScoreHub::CallBackObserver> others;  // [0] is removed, [1] added by `first`
  // Made before the recorders so that it is called first. It captures others by reference, so both
  // entries must be filled in before the first Notify.
  const ScoreHub::CallBackObserver first([&](const int& v) {
    calls.push_back("first:" + std::to_string(v));
    hub.RemoveObserver("score", others.at(0));
    hub.AddObserver("score", others.at(1));
  });
  others.push_back(Recorder("second"));
  others.push_back(Recorder("late"));
  hub.AddObserver("score", first);
  hub.AddObserver("score", others[0]);
  hub.Notify("score", 1);
  EXPECT_EQ(calls, std::vector<std::string>{"first:1"});
  hub.Notify("score", 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "first:2", "late:2"}));
}

TEST_F(ObserverTest, AThrowingCallbackEndsTheNotificationAndReachesTheCaller) {
  ScoreHub& hub = *ScoreHub::Instance();
  // Made before the recorder and therefore called first, so an empty calls list proves that the
  // exception stopped the later callback.
  hub.AddObserver("score",
                  ScoreHub::CallBackObserver([](const int&) { throw std::runtime_error("boom"); }));
  hub.AddObserver("score", Recorder("after"));
  EXPECT_THROW(hub.Notify("score", 3), std::runtime_error);
  EXPECT_TRUE(calls.empty());
  // An empty function is refused when the callback is made, not when it is notified.
  EXPECT_THROW(ScoreHub::CallBackObserver(nullptr), std::invalid_argument);
}

}  // namespace
