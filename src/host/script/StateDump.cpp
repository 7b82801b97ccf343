/*
 * Turns a running engine into one JSON text and a scene into tab-separated lines. DumpState walks
 * the objects of each open scene once and fills two parallel arrays, objects and components,
 * joined by the object's path. A component's fields arrive through Inspect, which calls back into
 * a fresh JsonFieldWriter whose root is then moved into the component's entry. WriteDump sends the
 * finished text to a file or standard output.
 */
#include "host/script/StateDump.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "host/script/DumpExtras.h"
#include "platform/base/FieldVisitor.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Widgets.h"

namespace kg::host {

namespace {

using nlohmann::json;

json Vec(Vector3 v) {
  return json::array({v.x, v.y, v.z});
}
json Vec(Vector2 v) {
  return json::array({v.x, v.y});
}
json Col(Color c) {
  return json::array({c.r, c.g, c.b, c.a});
}

// Writes a component's fields as JSON, nesting arrays and records as the visitor announces them.
class JsonFieldWriter : public FieldVisitor {
 public:
  // Starts as an object rather than the default null, so a component that reports no fields dumps
  // as {}.
  json root = json::object();

  void Field(std::string_view n, int& v) override { Put(n, v); }
  void Field(std::string_view n, int64_t& v) override { Put(n, v); }
  // Finite takes a double, so a float is widened first: 0.1f appears in the dump as
  // 0.10000000149011612.
  void Field(std::string_view n, float& v) override { Put(n, Finite(v)); }
  void Field(std::string_view n, double& v) override { Put(n, Finite(v)); }
  void Field(std::string_view n, bool& v) override { Put(n, v); }
  void Field(std::string_view n, std::string& v) override { Put(n, json(v)); }
  void Field(std::string_view n, Vector3& v) override { Put(n, Vec(v)); }
  void Field(std::string_view n, Vector2& v) override { Put(n, Vec(v)); }
  void Field(std::string_view n, Color& v) override { Put(n, Col(v)); }
  void Field(std::string_view n, GameObject*& ref) override {
    Put(n, ref ? json(ref->Path()) : json(nullptr));
  }
  // A component reference is written as its object's path, so references to two components of one
  // object look the same. A component without an object is written as null.
  void ComponentRef(std::string_view n, Component*& ref) override {
    Put(n, ref && ref->gameObject() ? json(ref->gameObject()->Path()) : json(nullptr));
  }
  void Enum(std::string_view n, int&, std::string_view member) override { Put(n, json(member)); }
  void BeginArray(std::string_view n, size_t) override { Open(n, json::array()); }
  void EndArray() override { Close(); }
  void BeginRecord(std::string_view n) override { Open(n, json::object()); }
  void EndRecord() override { Close(); }
  using FieldVisitor::Field;

 private:
  // Non-finite numbers have no JSON form; they are written as text so the dump stays valid.
  static json Finite(double v) { return std::isfinite(v) ? json(v) : json(std::to_string(v)); }
  // The innermost open container, or root when nothing is open.
  json& Top() { return stack_.empty() ? root : *stack_.back(); }
  void Put(std::string_view n, json v) {
    json& t = Top();
    if (t.is_array())
      t.push_back(std::move(v));
    else
      t[std::string(n)] = std::move(v);
  }
  // Adds the new container to the current one, then makes it the target of later fields.
  // BeginArray("a"), Field("x", 1), EndArray gives {"a": [1]}: inside an array the name is
  // dropped.
  void Open(std::string_view n, json v) {
    json& t = Top();
    if (t.is_array()) {
      t.push_back(std::move(v));
      // The stack keeps raw pointers into the tree. They stay valid because only the innermost
      // container grows, so an outer array cannot reallocate while one of its elements is open.
      stack_.push_back(&t.back());
    } else {
      std::string key(n);
      t[key] = std::move(v);
      stack_.push_back(&t[key]);
    }
  }
  // An end without a matching begin is ignored, and fields then go to root.
  void Close() {
    if (!stack_.empty()) stack_.pop_back();
  }
  std::vector<json*> stack_;
};

// A wired Button wins over a Toggle; a Button with an empty onClick falls through to the Toggle.
// Empty when neither is wired.
std::string ClickLabel(const GameObject* o) {
  if (auto* b = o->GetComponent<Button>(); b && !b->onClick.empty()) return b->onClick.Label();
  if (auto* t = o->GetComponent<Toggle>(); t && !t->onValueChanged.empty())
    return t->onValueChanged.Label();
  return {};
}

json ObjectJson(const GameObject* o) {
  json j;
  j["path"] = o->Path();
  j["active"] = o->activeSelf();
  j["activeInHierarchy"] = o->activeInHierarchy();
  if (auto* t = o->GetComponent<Text>()) {
    j["text"] = t->text;
    j["color"] = Col(t->color);
  }
  if (auto* im = o->GetComponent<Image>()) {
    j["sprite"] = im->sprite;
    j["fill"] = im->fillAmount;
    // An object with both a Text and an Image reports the text's colour, since the two share one
    // key.
    if (!j.contains("color")) j["color"] = Col(im->color);
  }
  j["localPosition"] = Vec(o->transform().localPosition());
  j["localScale"] = Vec(o->transform().localScale());
  j["localEuler"] = Vec(o->transform().localEulerAngles());
  if (auto label = ClickLabel(o); !label.empty()) j["onClick"] = label;
  return j;
}

json StoreJson() {
  // An empty store must dump as {}, not null.
  json j = json::object();
  for (const auto& e : Prefs::Store().Snapshot()) {
    json v;
    switch (TypeOf(e.value)) {
      case PrefType::Int:
        // The JSON library reads a list of pairs that each start with a string as an object, so a
        // stored 5 becomes {"type": "int", "value": 5}.
        v = {{"type", "int"}, {"value", std::get<std::int32_t>(e.value)}};
        break;
      case PrefType::Float: {
        const float f = std::get<float>(e.value);
        v = {{"type", "float"}, {"value", std::isfinite(f) ? json(f) : json(std::to_string(f))}};
        break;
      }
      case PrefType::String:
        v = {{"type", "string"}, {"value", std::get<std::string>(e.value)}};
        break;
    }
    j[e.key] = std::move(v);
  }
  return j;
}

}  // namespace

std::string DumpState(const Engine& engine) {
  json d;
  const TimeState& t = engine.time();
  d["time"] = {{"frame", t.frameCount},
               {"unscaled", t.unscaledTime},
               {"scaled", t.time},
               {"timeScale", t.timeScale}};
  d["store"] = StoreJson();
  // Made arrays up front so that an engine with no objects gives [] instead of null.
  json objects = json::array();
  json components = json::array();
  for (Scene* s : engine.Scenes()) {
    s->ForEachObject([&](GameObject* o) {
      objects.push_back(ObjectJson(o));
      for (auto& c : o->components()) {
        // A component already marked for destruction is left out, though its object is still
        // listed.
        if (c->destroyPending()) continue;
        JsonFieldWriter w;
        c->Inspect(w);
        components.push_back({{"path", o->Path()},
                              {"type", std::string(c->TypeName())},
                              {"fields", std::move(w.root)}});
      }
    });
  }
  d["objects"] = std::move(objects);
  d["components"] = std::move(components);
  AddServiceState(d);
  d["log"] = Log::Lines();
  // A stored string (or a text built from one) need not be UTF-8: its bad bytes become U+FFFD
  // rather than failing the whole dump.
  return d.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteDump(const Engine& engine, const std::string& file) {
  // The text is built before the file is opened, because opening truncates: if building it throws,
  // an earlier dump survives.
  const std::string text = DumpState(engine);
  if (file == "-") {
    std::cout << text << '\n';
    std::cout.flush();
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write the dump to '" + file + "'");
  out << text << '\n';
  // The stream buffers its output, so an error such as a full disk may only show at the flush.
  if (!out.flush()) throw std::runtime_error("writing the dump to '" + file + "' failed");
}

// The tab after the path is written even for an object with no components, which keeps the second
// column in place but empty.
void ListObjects(const Scene& scene, std::ostream& out) {
  scene.ForEachObject([&](GameObject* o) {
    out << o->Path() << '\t';
    bool first = true;
    for (auto& c : o->components()) {
      if (!first) out << ',';
      out << c->TypeName();
      first = false;
    }
    if (auto label = ClickLabel(o); !label.empty()) out << "\tonClick=" << label;
    out << '\n';
  });
}

}  // namespace kg::host
