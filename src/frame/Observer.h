#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/SingletonComponent.h"
#include "platform/base/FieldVisitor.h"

// Event hub: callbacks subscribe to named topics and Notify hands a payload to every subscriber
// of one topic. Derived is the concrete hub (class SpaceObserver : public Observer<SpaceObserver,
// GameData>), so each payload type has one hub, found in the scene through
// SingletonComponent<Derived>::Instance().
template <class Derived, class T>
class Observer : public SingletonComponent<Derived> {
 public:
  // One subscription. It compares by an id given when it is made, so a topic's set holds it
  // once, the copy a subscriber keeps removes it again, and a set's order is the order in which
  // the callbacks were made. Two callbacks made from the same function are two subscriptions.
  class CallBackObserver {
   public:
    explicit CallBackObserver(std::function<void(const T&)> call) : call_(std::move(call)) {
      if (!call_)
        throw std::invalid_argument("Observer: a CallBackObserver needs a function to call");
      static uint64_t lastId = 0;
      id_ = ++lastId;
    }
    void operator()(const T& data) const { call_(data); }
    auto operator<=>(const CallBackObserver& o) const { return id_ <=> o.id_; }
    bool operator==(const CallBackObserver& o) const { return id_ == o.id_; }

   private:
    uint64_t id_ = 0;
    std::function<void(const T&)> call_;
  };

  void AddObserver(const std::string& topicName, const CallBackObserver& callbackObserver) {
    CreateListObserverForTopic(topicName).insert(callbackObserver);
  }

  void RemoveObserver(const std::string& topicName, const CallBackObserver& callbackObserver) {
    CreateListObserverForTopic(topicName).erase(callbackObserver);
  }

  // Calls the topic's callbacks in their order. A callback may subscribe or unsubscribe while
  // this runs: one removed before its turn is skipped, one added waits for the next Notify. An
  // exception from a callback ends the notification and reaches the caller.
  void Notify(const std::string& topicName, const T& Data) {
    // Map nodes never move and topics are never erased, so this reference outlives the calls.
    const std::set<CallBackObserver>& live = CreateListObserverForTopic(topicName);
    const std::vector<CallBackObserver> round(live.begin(), live.end());
    for (const CallBackObserver& callback : round)
      if (live.contains(callback)) callback(Data);
  }

  void Inspect(kg::FieldVisitor& v) override {
    // Read-only view: topic names and how many callbacks each holds.
    v.BeginArray("dictObserver", dictObserver.size());
    for (const auto& [topic, callbacks] : dictObserver) {
      std::string name = topic;
      int count = static_cast<int>(callbacks.size());
      v.BeginRecord({});
      v.Field("topic", name);
      v.Field("callbacks", count);
      v.EndRecord();
    }
    v.EndArray();
  }

 protected:
  // The topic's set, created empty on first request.
  std::set<CallBackObserver>& CreateListObserverForTopic(const std::string& topicName) {
    return dictObserver[topicName];
  }

  // Topic name (ordinal) to its callbacks.
  std::map<std::string, std::set<CallBackObserver>> dictObserver;
};
