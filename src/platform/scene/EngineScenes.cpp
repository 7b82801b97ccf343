// The scene registry and loading: registered builders by build index, the loads a frame asks
// for (done at its end), and the persistent scene.
#include <algorithm>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

namespace kg {

namespace {
constexpr int kAsyncLoadFrames = 2;
}  // namespace

// Index and name must each be unique, because both lookups return the first match.
void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
  for (auto& r : registry_)
    if (r.buildIndex == buildIndex || r.name == name)
      throw std::invalid_argument("scene " + std::to_string(buildIndex) + " '" + name +
                                  "' registered twice");
  registry_.push_back({buildIndex, std::move(name), std::move(build)});
}

// Throws for an unknown index, where BuildIndexOf returns -1. The pointer aims into the registry_
// vector, so it holds only until the next RegisterScene.
const Engine::Registered* Engine::FindRegistered(int buildIndex) const {
  for (auto& r : registry_)
    if (r.buildIndex == buildIndex) return &r;
  throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) +
                          " is registered");
}

int Engine::BuildIndexOf(std::string_view name) const {
  for (auto& r : registry_)
    if (r.name == name) return r.buildIndex;
  return -1;
}

std::vector<Scene*> Engine::Scenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

void Engine::AddSceneLoadedCallback(std::function<void(Scene&, LoadSceneMode)> cb) {
  sceneLoaded_.push_back(std::move(cb));
}

// Old scenes are destroyed and freed during this call, so pointers to their objects are dead when
// it returns. LoadScene puts that off to the end of the frame.
void Engine::LoadSceneNow(int buildIndex) {
  ReplaceScenes(buildIndex);
}

// The index is not looked up until the load runs. Several requests in one frame all run in the
// order asked, so the last single load decides which scene stays.
void Engine::LoadScene(int buildIndex) {
  auto p = std::make_unique<PendingLoad>();
  p->kind = PendingLoad::Kind::Single;
  p->buildIndex = buildIndex;
  pendingLoads_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  auto p = std::make_unique<PendingLoad>();
  p->kind = PendingLoad::Kind::Async;
  p->buildIndex = buildIndex;
  p->framesLeft = kAsyncLoadFrames;
  p->op = std::make_shared<AsyncOperation>();
  // Shared with the caller, who can go on polling it after the queue entry is gone.
  auto op = p->op;
  pendingLoads_.push_back(std::move(p));
  return op;
}

// The name is resolved now, so an unknown one is logged and nothing is queued. UnloadSceneAsync
// instead keeps the name and looks for the open scene when it runs.
void Engine::LoadSceneAdditive(std::string_view name) {
  const int idx = BuildIndexOf(name);
  if (idx < 0) {
    Log::Error("additive load: no scene named '" + std::string(name) + "' is registered");
    return;
  }
  auto p = std::make_unique<PendingLoad>();
  p->kind = PendingLoad::Kind::Additive;
  p->buildIndex = idx;
  pendingLoads_.push_back(std::move(p));
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(std::string_view name) {
  auto p = std::make_unique<PendingLoad>();
  p->kind = PendingLoad::Kind::Unload;
  p->name = std::string(name);
  // RunPendingLoads counts down before it tests, so 1 means the next end of frame.
  p->framesLeft = 1;
  p->op = std::make_shared<AsyncOperation>();
  auto op = p->op;
  pendingLoads_.push_back(std::move(p));
  return op;
}

std::unique_ptr<Scene> Engine::BuildSceneDetached(int buildIndex) {
  const Registered* reg = FindRegistered(buildIndex);
  auto s = std::make_unique<Scene>(reg->name, buildIndex);
  reg->build(*s);
  return s;
}

Scene* Engine::BuildScene(int buildIndex, LoadSceneMode mode) {
  const Registered* reg = FindRegistered(buildIndex);
  scenes_.push_back(std::make_unique<Scene>(reg->name, buildIndex));
  Scene* s = scenes_.back().get();
  reg->build(*s);
  // Built whole: only now may anything wake, so no Awake ever sees a half-built scene.
  s->live_ = true;
  // Collected before waking because an Awake may add objects. Those wake by themselves, the scene
  // being live by now, and Wake calls Awake only on a component still in the Created state.
  std::vector<Component*> comps;
  s->ForEachObject([&](GameObject* o) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components_) comps.push_back(c.get());
  });
  WakeSorted(comps);
  // Set after waking: during a single load ActiveScene() is still null inside Awake, and an
  // Instantiate without a parent falls back to the template's scene.
  if (mode == LoadSceneMode::Single) active_ = s;
  for (size_t i = 0; i < sceneLoaded_.size(); ++i) sceneLoaded_[i](*s, mode);
  return s;
}

void Engine::ReplaceScenes(int buildIndex) {
  while (!scenes_.empty()) UnloadScene(scenes_.back().get());
  active_ = nullptr;
  BuildScene(buildIndex, LoadSceneMode::Single);
}

// The order matters: hooks run while the scene is still open, then FreeDestroyed prunes the
// engine's raw pointer lists, and only then is the scene erased. Erasing it first would leave
// live_ pointing at freed components.
void Engine::UnloadScene(Scene* s) {
  for (GameObject* root : s->Roots()) DestroyNow(root);
  FreeDestroyed();
  if (active_ == s) active_ = nullptr;
  std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
}

void Engine::RunPendingLoads() {
  if (pendingLoads_.empty()) return;
  // A builder or a scene-loaded callback may ask for more loads: those wait for the next frame.
  std::vector<std::unique_ptr<PendingLoad>> loads;
  loads.swap(pendingLoads_);
  for (auto& p : loads) {
    switch (p->kind) {
      case PendingLoad::Kind::Single:
        ReplaceScenes(p->buildIndex);
        break;
      case PendingLoad::Kind::Additive:
        BuildScene(p->buildIndex, LoadSceneMode::Additive);
        break;
      case PendingLoad::Kind::Async:
        // With framesLeft at 2, the first end of frame leaves 1 and reports 0.9 * (1 - 1/2) =
        // 0.45; the second reaches 0, replaces the scenes and reports 1.
        if (--p->framesLeft > 0) {
          p->op->progress = 0.9f * (1.0f - static_cast<float>(p->framesLeft) / kAsyncLoadFrames);
          // The entry moves to the fresh list and is looked at again next frame. p is empty
          // afterwards, so the loop must continue without touching it.
          pendingLoads_.push_back(std::move(p));
          continue;
        }
        ReplaceScenes(p->buildIndex);
        p->op->progress = 1;
        p->op->isDone = true;
        break;
      case PendingLoad::Kind::Unload: {
        if (--p->framesLeft > 0) {
          pendingLoads_.push_back(std::move(p));
          continue;
        }
        for (auto& s : scenes_)
          if (s->name() == p->name) {
            UnloadScene(s.get());
            // UnloadScene erased an element of scenes_, which invalidates this loop's iterator, so
            // the loop has to end here.
            break;
          }
        p->op->progress = 1;
        // Also reached when no open scene has that name, so a caller waiting on the operation is
        // released either way.
        p->op->isDone = true;
        break;
      }
    }
  }
}

// Climbs to the root first, so the whole tree moves even when a child is passed. A root already in
// the persistent scene is left alone.
void Engine::DontDestroyOnLoad(GameObject* go) {
  while (go->parent_) go = go->parent_;
  Scene* from = go->scene_;
  if (!from || from == persistent_.get()) return;
  std::vector<GameObject*> subtree;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    subtree.push_back(o);
    for (auto* c : o->children_) collect(c);
  };
  collect(go);
  for (GameObject* o : subtree) {
    auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                           [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    if (it == from->objects_.end()) continue;
    // Ownership is taken out before the erase, which then removes an empty slot and not the
    // object. Its address stays the same, so parent and child links and the entries in live_
    // remain valid.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->objects_.erase(it);
    persistent_->Adopt(std::move(owned));
  }
}

}  // namespace kg
