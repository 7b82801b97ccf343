#include "frame/SCR_Pool.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/scene/Engine.h"

namespace {

// Drops destroyed objects from the entries before the engine frees them.
class PoolWatch : public kg::FrameStep {
 public:
  void Step() override {}
  void OnObjectDestroyed(kg::GameObject* go) override {
    auto& entries = SCR_Pool::entries;
    std::erase_if(entries, [go](const PoolEntry& e) { return e.template_ == go; });
    for (PoolEntry& e : entries) std::erase(e.list, go);
  }

  // Call before reading the entries. They belong to one engine: entries made under an earlier
  // (or ended) one are dropped unread, and the watch joins each new engine's frame.
  void Attach() {
    kg::Engine* engine = kg::Engine::CurrentOrNull();
    const uint64_t now = engine ? kg::Engine::Generation() : 0;
    if (engine && generation_ == now) return;
    SCR_Pool::entries.clear();
    if (engine) engine->AddStep(kg::StepPhase::EndOfFrame, this);
    generation_ = now;
  }

 private:
  uint64_t generation_ = 0;
};

PoolWatch& Watch() {
  static PoolWatch watch;
  return watch;
}

}  // namespace

size_t SCR_Pool::EntryFor(kg::GameObject* templateObject, const char* operation) {
  if (!templateObject)
    throw std::invalid_argument(
        std::string("SCR_Pool.") + operation +
        ": the template object is null (set the reference in the scene data)");
  Watch().Attach();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].template_ == templateObject) return i;
  entries.emplace_back(templateObject);
  return entries.size() - 1;
}

kg::GameObject* SCR_Pool::GetFreeObject(kg::GameObject* templateObject) {
  const size_t e = EntryFor(templateObject, "GetFreeObject");
  for (kg::GameObject* copy : entries[e].list)
    if (!copy->activeSelf() && !copy->destroyPending()) {
      copy->SetActive(true);
      return copy;
    }
  kg::GameObject* copy = kg::Engine::Current().Instantiate(*templateObject);
  // The copy's Awake may have used the pool and moved the entries; look the entry up again.
  entries[EntryFor(templateObject, "GetFreeObject")].list.push_back(copy);
  copy->SetActive(true);
  return copy;
}

std::vector<kg::GameObject*> SCR_Pool::GetObjectList(kg::GameObject* templateObject) {
  return entries[EntryFor(templateObject, "GetObjectList")].list;
}

void SCR_Pool::DeactivateAllObject() {
  Watch().Attach();
  // Indexed afresh each step: an OnDisable may take a copy from the pool and grow a list.
  for (size_t e = 0; e < entries.size(); ++e)
    for (size_t i = 0; i < entries[e].list.size(); ++i) {
      kg::GameObject* copy = entries[e].list[i];
      copy->SetParent(nullptr, true);
      copy->SetActive(false);
    }
}

void SCR_Pool::Flush() {
  entries.clear();
}

void SCR_Pool::Inspect(kg::FieldVisitor& v) {
  Watch().Attach();
  std::vector<PoolEntry> view = entries;
  v.Field("entries", view);
}
