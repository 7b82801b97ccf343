// A copied template (a pool's entry, a floating icon, a hit effect) must keep every field its
// original lists: a field dropped from a copy goes unnoticed until that copy misbehaves. Every
// component of the real game scene is copied here with each listed field set to a value of its
// own; the copy must hold the same values, except the run-time state that a copy starts without
// (running routines and tweens, callbacks that would act for the original, work under way).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "../gym/GameSceneFixture.h"
#include "fight/ClientFightController.h"
#include "fight/FightSceneController.h"
#include "gym/AutoFlyEnergy.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/FieldVisitor.h"
#include "platform/motion/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/AdmodController.h"
#include "services/SdkBrimvelManager.h"
#include "story/TutorialManager.h"
#include "story/TypeWriterEffect.h"
#include "ui/BaseButtonController.h"
#include "ui/UIAnimations.h"

namespace kg::test {
namespace {

// Fields (by listed name) that a copy starts without, by the class that declares them; a
// subclass starts without its bases' too.
struct StartsEmpty {
  std::function<bool(const Component*)> is;
  std::set<std::string> fields;
};
template <class T>
bool Is(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}
const std::vector<StartsEmpty>& StartsEmptyInACopy() {
  static const std::vector<StartsEmpty> table = {
      {Is<BehaviorController>, {"id", "idrotation"}},
      {Is<BaseButtonController>, {"imgButton", "callBackClick"}},
      {Is<UIAnimations>, {"goingDown", "popping"}},
      {Is<ClientFightController>, {"canAttack", "attackTapCoExpire"}},
      {Is<FightSceneController>, {"canTap", "canReduce", "delayCo", "reduceBarCo"}},
      {Is<TutorialManager>, {"currentCo", "transitionCo", "speedResetCo", "blackScreenCo"}},
      {Is<TypeWriterEffect>,
       {"currentText", "isTyping", "currentCo", "currentDialogue", "currentFullText"}},
      {Is<AdmodController>,
       {"App_ID", "bannerView", "interstitial", "rewardedAd", "complete", "fail", "lifeToken"}},
      {Is<SdkBrimvelManager>, {"adsBase", "tenjinManager", "fbManager", "rewardedVideoImp"}},
      {Is<AutoFlyEnergy>, {"energy"}},
      {Is<Animator>, {"currentClip", "normalizedTime"}},
      {Is<AudioSource>, {"isPlaying", "time"}},
  };
  return table;
}

using Saved = std::variant<int, int64_t, float, double, bool, std::string, Vector3, Vector2, Color,
                           GameObject*>;

// Walks a component's fields in listing order. Reading names each field by its place in the
// listing and shows its value; writing gives every writable field a value of its own (and keeps
// the old one), or puts the kept values back.
class FieldWalk : public FieldVisitor {
 public:
  enum class Mode { Read, Scramble, Restore };
  FieldWalk(Mode mode, std::vector<GameObject*> objects = {}) : mode_(mode), objects_(objects) {}

  std::vector<std::pair<std::string, std::string>> shown;  // Read: (field, value)
  std::vector<Saved> kept;                                 // Scramble fills, Restore reads

  void Field(std::string_view n, int& v) override { Visit(n, v, 1000 + Next()); }
  void Field(std::string_view n, int64_t& v) override { Visit(n, v, int64_t{70000} + Next()); }
  void Field(std::string_view n, float& v) override { Visit(n, v, 0.5f + float(Next())); }
  void Field(std::string_view n, double& v) override { Visit(n, v, 0.25 + Next()); }
  void Field(std::string_view n, bool& v) override { Visit(n, v, !v); }
  void Field(std::string_view n, std::string& v) override {
    Visit(n, v, "value " + std::to_string(Next()));
  }
  void Field(std::string_view n, Vector3& v) override {
    const float k = float(Next());
    Visit(n, v, Vector3{k + 0.5f, k + 1.5f, k + 2.5f});
  }
  void Field(std::string_view n, Vector2& v) override {
    const float k = float(Next());
    Visit(n, v, Vector2{k + 0.5f, k + 1.5f});
  }
  void Field(std::string_view n, Color& v) override {
    const float k = float(Next() % 7);
    Visit(n, v, Color{k / 8, 0.25f, 0.5f, 0.75f});
  }
  void Field(std::string_view n, GameObject*& v) override {
    GameObject* other = objects_.empty() ? v : objects_[size_t(Next()) % objects_.size()];
    Visit(n, v, other);
  }
  // A component reference keeps its value: the copy may only hold a component of its type.
  void ComponentRef(std::string_view n, Component*& v) override { Show(n, Text(v)); }
  // Only 0 and 1, which every listed enum has: other numbers need not name a member.
  void Enum(std::string_view n, int& v, std::string_view) override { Visit(n, v, v == 0 ? 1 : 0); }
  void BeginArray(std::string_view n, size_t count) override {
    Show(n, "[" + std::to_string(count) + "]");
    path_.push_back(std::string(n));
  }
  void EndArray() override { path_.pop_back(); }
  void BeginRecord(std::string_view n) override { path_.push_back(std::string(n)); }
  void EndRecord() override { path_.pop_back(); }
  using FieldVisitor::Field;

 private:
  int Next() { return counter_++; }
  template <class T>
  void Visit(std::string_view n, T& v, T scrambled) {
    switch (mode_) {
      case Mode::Read:
        Show(n, Text(v));
        break;
      case Mode::Scramble:
        kept.emplace_back(v);
        v = scrambled;
        break;
      case Mode::Restore:
        v = std::get<T>(kept[restored_++]);
        break;
    }
  }
  void Show(std::string_view n, std::string value) {
    std::string name;
    for (const auto& p : path_) name += p + "/";
    shown.emplace_back(name + std::string(n), std::move(value));
  }
  static std::string Text(int v) { return std::to_string(v); }
  static std::string Text(int64_t v) { return std::to_string(v); }
  static std::string Text(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%a", v);
    return b;
  }
  static std::string Text(float v) { return Text(double(v)); }
  static std::string Text(bool v) { return v ? "true" : "false"; }
  static std::string Text(const std::string& v) { return "'" + v + "'"; }
  static std::string Text(Vector3 v) { return Text(v.x) + "," + Text(v.y) + "," + Text(v.z); }
  static std::string Text(Vector2 v) { return Text(v.x) + "," + Text(v.y); }
  static std::string Text(Color c) { return Text(c.r) + Text(c.g) + Text(c.b) + Text(c.a); }
  static std::string Text(const void* p) {
    char b[32];
    std::snprintf(b, sizeof b, "%p", p);
    return p ? b : "null";
  }

  Mode mode_;
  std::vector<GameObject*> objects_;
  std::vector<std::string> path_;
  int counter_ = 1;
  size_t restored_ = 0;
};

std::vector<std::pair<std::string, std::string>> Shown(Component& c) {
  FieldWalk read(FieldWalk::Mode::Read);
  c.Inspect(read);
  return read.shown;
}

// What a default-made value of each listed kind reads as.
bool ReadsEmpty(const std::string& value) {
  // An ad's state reads 'none' when there is no ad object.
  static const std::set<std::string> empty = {"0", "false", "''", "null", "0x0p+0", "'none'"};
  return empty.count(value) > 0;
}

class ComponentCopyTest : public GameSceneFixture {};

TEST_F(ComponentCopyTest, ACopyKeepsEveryFieldButTheRunTimeState) {
  Open();
  Frames(3);
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  for (Scene* s : engine->Scenes())
    s->ForEachObject([&](GameObject* o) {
      objects.push_back(o);
      for (const auto& c : o->components()) components.push_back(c.get());
    });
  ASSERT_GT(components.size(), 50u);

  for (Component* c : components) {
    const std::string type(c->TypeName());
    FieldWalk scramble(FieldWalk::Mode::Scramble, objects);
    c->Inspect(scramble);
    const auto original = Shown(*c);
    const std::unique_ptr<Component> copy = c->CloneComponent();
    const auto copied = Shown(*copy);
    FieldWalk restore(FieldWalk::Mode::Restore);
    restore.kept = std::move(scramble.kept);
    c->Inspect(restore);

    std::set<std::string> startsEmpty;
    for (const auto& row : StartsEmptyInACopy())
      if (row.is(c)) startsEmpty.insert(row.fields.begin(), row.fields.end());
    ASSERT_EQ(copied.size(), original.size()) << type << " lists other fields in its copy";
    for (size_t i = 0; i < original.size(); ++i) {
      const auto& [name, value] = original[i];
      if (startsEmpty.count(name)) {
        EXPECT_TRUE(ReadsEmpty(copied[i].second))
            << c->gameObject()->Path() << " " << type << "." << name << ": the copy holds "
            << copied[i].second << " of the original's " << value;
      } else {
        EXPECT_EQ(copied[i].second, value)
            << c->gameObject()->Path() << " " << type << "." << name << " is not copied";
      }
    }
  }
  // Every row of the table is about a component this scene has.
  for (const auto& row : StartsEmptyInACopy())
    EXPECT_TRUE(std::any_of(components.begin(), components.end(), row.is))
        << "a row names fields " << *row.fields.begin() << "... of no component here";
}

}  // namespace
}  // namespace kg::test
