/*
 * Drives the game frame by frame: it owns the scenes, wakes and updates their components, resumes
 * coroutines, and carries out destroys and scene loads. Frame runs the input steps, Starts,
 * Updates, routines and tweens, then EndOfFrame applies what was queued meanwhile. Callbacks may
 * change nearly everything being walked, so lists are copied or walked by index, and removal is
 * first a flag. Memory goes later, in FreeDestroyed and CompactRoutines, once the lists no longer
 * need the pointers.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/FieldVisitor.h"
#include "platform/Log.h"

namespace kg {

namespace {
Engine* gCurrent = nullptr;
// Counts engines made in this process, so state kept in statics can tell that a new run has begun.
uint64_t gGeneration = 0;
// Float frame times summed in double drift by far less than this; it keeps a 2.5 s wait from
// slipping a frame because 150 steps of 1/60 sum to 2.4999999999999996.
constexpr double kTimeEpsilon = 1e-7;
// Counted in ends of frames, the one of the requesting frame included.
constexpr int kAsyncLoadFrames = 2;
}  // namespace

// One started coroutine. A dead entry keeps its handle until CompactRoutines destroys it, because
// the coroutine may be the very code that is running when it is marked.
struct Engine::RoutineEntry {
  uint64_t id;
  Component* owner;
  Routine::Handle handle;
  bool dead = false;
};

// A scene change waiting for the end of a frame. Loads go by buildIndex and an unload by name; op
// is set only for the two kinds whose caller gets something to poll.
struct Engine::PendingLoad {
  enum class Kind { Single, Async, Additive, Unload } kind;
  int buildIndex = -1;
  std::string name;
  int framesLeft = 0;
  std::shared_ptr<AsyncOperation> op;
};

// `at` is in scaled game time, so the delay stands still while timeScale is 0.
struct Engine::TimedDestroy {
  GameObject* go;
  double at;
};

Engine::Engine() {
  if (gCurrent) throw std::logic_error("an Engine already exists; destroy it before making another");
  gCurrent = this;
  ++gGeneration;
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  // Live from the start, as no builder ever fills this scene.
  persistent_->live_ = true;
}

void Engine::Teardown() {
  if (tornDown_) return;
  // Set before any callback runs, so a second call, such as the destructor's after an explicit
  // Teardown, does nothing.
  tornDown_ = true;
  for (auto& s : scenes_)
    for (GameObject* root : s->Roots()) DestroyNow(root);
  // Persistent objects go last, so scene objects can still reach them from OnDestroy.
  for (GameObject* root : persistent_->Roots()) DestroyNow(root);
}

Engine::~Engine() {
  // Game code may throw from OnDestroy; a destructor must not, and the process is ending anyway.
  try {
    Teardown();
  } catch (const std::exception& e) {
    Log::Error(std::string("teardown: ") + e.what());
  }
  // Coroutine frames go before the scenes, since their locals may point at objects the scenes own.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  scenes_.clear();
  persistent_.reset();
  // Cleared last, so that code run by the destruction above can still call Current().
  gCurrent = nullptr;
}

Engine& Engine::Current() {
  if (!gCurrent) throw std::logic_error("no Engine exists (create a kg::Engine first)");
  return *gCurrent;
}

Engine* Engine::CurrentOrNull() { return gCurrent; }
uint64_t Engine::Generation() { return gGeneration; }

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
  for (auto& r : registry_)
    if (r.buildIndex == buildIndex || r.name == name)
      throw std::invalid_argument("scene " + std::to_string(buildIndex) + " '" + name +
                                  "' registered twice");
  registry_.push_back({buildIndex, std::move(name), std::move(build)});
}

int Engine::BuildIndexOf(std::string_view name) const {
  for (auto& r : registry_)
    if (r.name == name) return r.buildIndex;
  // Build indexes looked up by name use -1 for unknown; LoadSceneAdditive relies on it being
  // negative.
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

void Engine::LoadSceneNow(int buildIndex) { ReplaceScenes(buildIndex); }

// Only queues the change: the current scene lives through the rest of the frame, and EndOfFrame
// does the replacing.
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
  auto op = p->op;
  pendingLoads_.push_back(std::move(p));
  return op;
}

void Engine::LoadSceneAdditive(std::string_view name) {
  // The name is resolved now, so a wrong one is logged at the call and nothing is queued.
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
  // Unlike an additive load, the name is looked up when the unload is carried out, so it can match
  // a scene loaded in between.
  p->name = std::string(name);
  p->framesLeft = 1;
  p->op = std::make_shared<AsyncOperation>();
  auto op = p->op;
  pendingLoads_.push_back(std::move(p));
  return op;
}

// The scene belongs to the caller and is never made live or listed in scenes_, so its components
// do not wake.
std::unique_ptr<Scene> Engine::BuildSceneDetached(int buildIndex) {
  for (auto& r : registry_)
    if (r.buildIndex == buildIndex) {
      auto s = std::make_unique<Scene>(r.name, buildIndex);
      r.build(*s);
      return s;
    }
  throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) +
                          " is registered");
}

Scene* Engine::BuildScene(int buildIndex, LoadSceneMode mode) {
  const Registered* reg = nullptr;
  for (auto& r : registry_)
    if (r.buildIndex == buildIndex) reg = &r;
  if (!reg)
    throw std::out_of_range("no scene with build index " + std::to_string(buildIndex) +
                            " is registered");
  scenes_.push_back(std::make_unique<Scene>(reg->name, buildIndex));
  Scene* s = scenes_.back().get();
  reg->build(*s);
  // Built whole: only now may anything wake, so no Awake ever sees a half-built scene.
  s->live_ = true;
  // Gathered before anything wakes, because Awake may add objects. Those added to the live scene
  // wake through OnComponentAttached instead.
  std::vector<Component*> comps;
  s->ForEachObject([&](GameObject* o) {
    if (!o->activeInHierarchy()) return;
    for (auto& c : o->components_) comps.push_back(c.get());
  });
  WakeSorted(comps);
  if (mode == LoadSceneMode::Single) active_ = s;
  // Walked by index as a callback may register another. At this point the scene's active
  // components have had Awake and OnEnable but no Start.
  for (size_t i = 0; i < sceneLoaded_.size(); ++i) sceneLoaded_[i](*s, mode);
  return s;
}

// Unloads the newest scene first and leaves the persistent one alone, then builds the new scene as
// the active one.
void Engine::ReplaceScenes(int buildIndex) {
  while (!scenes_.empty()) UnloadScene(scenes_.back().get());
  active_ = nullptr;
  BuildScene(buildIndex, LoadSceneMode::Single);
}

void Engine::UnloadScene(Scene* s) {
  for (GameObject* root : s->Roots()) DestroyNow(root);
  // Must come before the scene is erased: it clears the scene's components out of live_ and
  // pendingStart_ by reading their flags, which needs them still allocated.
  FreeDestroyed();
  if (active_ == s) active_ = nullptr;
  std::erase_if(scenes_, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
}

// Moves the whole tree that `go` belongs to, from its root down, so a parent and child never end
// up owned by different scenes. No callback runs, and objects already in the persistent scene are
// left as they are.
void Engine::DontDestroyOnLoad(GameObject* go) {
  while (go->parent_) go = go->parent_;
  Scene* from = go->scene_;
  if (!from || from == persistent_.get()) return;
  // Listed before the move, so ownership changes do not disturb the walk over the children.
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
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->objects_.erase(it);
    persistent_->Adopt(std::move(owned));
  }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

bool Engine::LiveBefore(const Component* a, const Component* b) {
  const int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  if (oa != ob) return oa < ob;
  const uint64_t ga = a->gameObject_ ? a->gameObject_->sequence_ : 0;
  const uint64_t gb = b->gameObject_ ? b->gameObject_->sequence_ : 0;
  if (ga != gb) return ga < gb;
  return a->sequence_ < b->sequence_;
}

// Keeps live_ sorted by binary search, so RunUpdates needs no sort. This holds only while a
// component's ExecutionOrder stays the same.
void Engine::InsertLive(Component* c) {
  live_.insert(std::upper_bound(live_.begin(), live_.end(), c, LiveBefore), c);
}

// Can be called repeatedly: Awake runs on the first call that finds the object active, and
// OnEnable only if it has not run since the last OnDisable.
void Engine::Wake(Component* c) {
  if (c->destroyPending_ || !c->gameObject_->activeInHierarchy()) return;
  if (!c->awoken_) {
    // The flag is set before the callback, so an Awake that toggles its own object cannot be
    // entered twice.
    c->awoken_ = true;
    InsertLive(c);
    pendingStart_.push_back(c);
    c->Awake();
  }
  // Awake may have deactivated the object or disabled the component.
  if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy() &&
      !c->destroyPending_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void Engine::WakeSorted(std::vector<Component*>& comps) {
  std::stable_sort(comps.begin(), comps.end(), LiveBefore);
  for (Component* c : comps) Wake(c);
}

void Engine::OnComponentAttached(Component* c) {
  // Numbered even when it cannot wake yet, so creation order is kept. A component in an unfinished
  // scene is woken later by BuildScene, one on an inactive object by OnActivated.
  c->sequence_ = NextSequence();
  GameObject* go = c->gameObject_;
  if (go->scene_ && go->scene_->live_ && go->activeInHierarchy()) Wake(c);
}

namespace {
// `go` and its descendants that are active themselves, parents first (a switched-off child's
// subtree is left out: it neither wakes nor sleeps with its parent).
void CollectActiveSubtree(GameObject* go, std::vector<GameObject*>& out) {
  if (!go->activeSelf()) return;
  out.push_back(go);
  for (GameObject* ch : go->children()) CollectActiveSubtree(ch, out);
}
}  // namespace

void Engine::OnActivated(GameObject* go) {
  // Parents first, components in the order they were added, as a player would expect a panel
  // to be ready before its contents.
  std::vector<GameObject*> order;
  CollectActiveSubtree(go, order);
  for (GameObject* o : order) {
    if (!o->activeInHierarchy()) continue;  // an earlier Awake may have switched it off again
    // The bound is read afresh each turn, since Awake may add components to this object. Those
    // have woken on being attached, and a second Wake does nothing.
    for (size_t i = 0; i < o->components_.size(); ++i) Wake(o->components_[i].get());
  }
}

// Must be called while the object's own active flag is still on, because CollectActiveSubtree
// returns nothing for an object that is switched off.
void Engine::OnDeactivating(GameObject* go) {
  std::vector<GameObject*> order;
  CollectActiveSubtree(go, order);
  for (GameObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // Routines end with the deactivation and are not resumed by a later activation.
      StopRoutinesOf(c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
}

// Gives each waiting component its one Start, in the common order. Components still disabled or
// inactive go back into pendingStart_ and are tried again next frame.
void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  // Starts may add components (and so more pending Starts); those run in the next frame.
  frameList_.swap(pendingStart_);
  pendingStart_.clear();
  std::stable_sort(frameList_.begin(), frameList_.end(), LiveBefore);
  std::vector<Component*> later;
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    if (c->started_ || c->destroyPending_ || c->gameObject_->destroyPending_) continue;
    if (!c->isActiveAndEnabled()) {
      later.push_back(c);  // Start waits for the component's first enabled frame
      continue;
    }
    // Set before the call, and never cleared here, so disabling and enabling again does not bring
    // a second Start.
    c->started_ = true;
    c->Start();
  }
  frameList_.clear();
  for (Component* c : later) pendingStart_.push_back(c);
}

void Engine::RunUpdates() {
  // Iterate a snapshot: Updates may add or destroy components. Destroyed ones stay allocated
  // until the end of the frame, and are skipped by their flag.
  frameList_.assign(live_.begin(), live_.end());
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    // A component that woke during this pass has no Start yet, so its first Update comes next
    // frame, after RunStarts.
    if (c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  frameList_.clear();
}

// ---------------------------------------------------------------------------------------------
// Objects

namespace {
// Redirects references after a copy. A field that pointed inside the template now points at the
// matching copy; one that pointed elsewhere is not in the maps and stays as it was.
class RefRemapper : public NullFieldVisitor {
 public:
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
  using NullFieldVisitor::Field;
  void Field(std::string_view, GameObject*& ref) override {
    if (auto it = objects.find(ref); it != objects.end()) ref = it->second;
  }
  void ComponentRef(std::string_view, Component*& ref) override {
    if (auto it = components.find(ref); it != components.end()) ref = it->second;
  }
};
}  // namespace

// Copies a tree in stages: objects and components first, then the root's name and parent, then
// references, and only then waking. The copy goes to the parent's scene, else the active one, else
// the template's own.
GameObject* Engine::Instantiate(const GameObject& templ, GameObject* parent) {
  Scene* target = parent ? parent->scene_ : active_;
  if (!target) target = templ.scene_;
  if (!target) throw std::logic_error("Instantiate: no scene to put the copy in");

  RefRemapper remap;
  std::vector<GameObject*> made;
  std::function<GameObject*(const GameObject&, GameObject*)> copy =
      [&](const GameObject& src, GameObject* newParent) -> GameObject* {
    auto obj = std::make_unique<GameObject>(src.name_, target);
    GameObject* o = target->Adopt(std::move(obj));
    o->active_ = src.active_;
    o->layer = src.layer;
    o->transform_.SetLocalPosition(src.transform_.localPosition());
    o->transform_.SetLocalEulerAngles(src.transform_.localEulerAngles());
    o->transform_.SetLocalScale(src.transform_.localScale());
    if (newParent) o->SetParent(newParent);
    remap.objects[&src] = o;
    made.push_back(o);
    for (auto& c : src.components_) {
      if (c->destroyPending_) continue;
      auto cl = c->CloneComponent();
      cl->gameObject_ = o;
      cl->sequence_ = NextSequence();
      remap.components[c.get()] = cl.get();
      // Put in the list directly, not through OnComponentAttached, so no clone wakes before its
      // references are remapped.
      o->components_.push_back(std::move(cl));
    }
    for (auto* ch : src.children_)
      if (!ch->destroyPending_) copy(*ch, o);
    return o;
  };
  // The root is made without its parent, so that the name check below does not find the root
  // itself among the parent's children.
  GameObject* root = copy(templ, nullptr);

  // A copy's root is named after the template with a suffix that keeps paths unique.
  std::string base = templ.name_ + "(Clone)";
  std::string name = base;
  auto taken = [&](const std::string& n) {
    if (parent) return parent->FindChild(n) != nullptr;
    for (auto& o : target->objects_)
      if (o.get() != root && !o->parent_ && !o->destroyPending_ && o->name_ == n) return true;
    return false;
  };
  // Copies of Coin are named Coin(Clone), Coin(Clone 2), Coin(Clone 3); the first free name is
  // taken, so a gap is filled again.
  for (int i = 2; taken(name); ++i) name = templ.name_ + "(Clone " + std::to_string(i) + ")";
  root->name_ = name;
  if (parent) root->SetParent(parent);

  // Needs the complete maps: an early component may refer to an object copied after it.
  for (GameObject* o : made)
    for (auto& c : o->components_) c->Inspect(remap);

  if (target->live_ && root->activeInHierarchy()) OnActivated(root);
  return root;
}

GameObject* Engine::Instantiate(const GameObject& templ, GameObject* parent, Vector3 worldPosition) {
  // Place before waking, so Awake sees the final position.
  Scene* target = parent ? parent->scene_ : active_;
  const bool wasLive = target && target->live_;
  // With the scene marked not live, the inner Instantiate skips its own waking, and it is done
  // below once the position is set.
  if (target) target->live_ = false;
  GameObject* root = Instantiate(templ, parent);
  root->transform().SetPosition(worldPosition);
  if (target) target->live_ = wasLive;
  if (wasLive && root->activeInHierarchy()) OnActivated(root);
  return root;
}

// Nothing is freed here. Without a delay the object is flagged and queued for the end of the
// frame; null or an already flagged object is ignored.
void Engine::Destroy(GameObject* go, double delay) {
  if (!go || go->destroyPending_) return;
  if (delay > 0) {
    // The object is not flagged yet and lives on normally. Should it be destroyed sooner,
    // DestroyNow drops this timer.
    timedDestroys_.push_back({go, time_.time + delay});
    return;
  }
  go->destroyPending_ = true;
  destroyQueue_.push_back(go);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyPending_ || c->gameObject_->destroyPending_) return;
  // The component is not flagged until the queue runs, so it may be queued twice;
  // DestroyComponentNow ignores the second time.
  componentDestroyQueue_.push_back(c);
}

// Runs the farewell callbacks, OnDisable before OnDestroy, and flags the component; FreeDestroyed
// releases it. One that never awoke gets neither callback.
void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyPending_) return;
  StopRoutinesOf(c);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  c->destroyPending_ = true;
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
}

void Engine::RunDestroyQueue() {
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i)
    DestroyComponentNow(componentDestroyQueue_[i]);
  componentDestroyQueue_.clear();
  // Destroys queued by OnDestroy handlers are taken in the same pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) DestroyNow(destroyQueue_[i]);
  destroyQueue_.clear();
  // Freed only after both queues are done, since their callbacks may still touch objects destroyed
  // in the same pass.
  FreeDestroyed();
}

void Engine::DestroyNow(GameObject* go) {
  // Inactive descendants are included, unlike in CollectActiveSubtree: they are destroyed with
  // their parent too.
  std::vector<GameObject*> order;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    order.push_back(o);
    for (auto* ch : o->children_) collect(ch);
  };
  collect(go);
  const bool wasActive = go->activeInHierarchy();
  // The whole tree is flagged and disabled before the first OnDestroy, so every OnDestroy finds
  // its neighbours still allocated and already disabled.
  for (GameObject* o : order) {
    o->destroyPending_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      StopRoutinesOf(c);
      if (wasActive && c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      const bool wasDestroyed = c->destroyPending_ && !c->awoken_;
      c->destroyPending_ = true;
      if (c->awoken_ && !wasDestroyed) {
        c->awoken_ = false;  // OnDestroy runs once
        c->OnDestroy();
      }
    }
  // Lets the frame steps drop what they hold on these objects while the pointers are still valid.
  // Removed steps are null here.
  for (GameObject* o : order)
    for (size_t i = 0; i < steps_.size(); ++i)
      if (steps_[i].second) steps_[i].second->OnObjectDestroyed(o);
  // A timer left behind would hand Destroy a pointer to freed memory when it ran out.
  std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
    return std::find(order.begin(), order.end(), t.go) != order.end();
  });
  // A parent that is going too keeps its list, as it is released in the same sweep.
  if (go->parent_ && !go->parent_->destroyPending_) std::erase(go->parent_->children_, go);
}

// The order matters: live_ and pendingStart_ are filtered through the components' own flags, so
// they must be cleaned before the sweep frees those components.
void Engine::FreeDestroyed() {
  std::erase_if(live_, [](Component* c) { return c->destroyPending_; });
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyPending_; });
  CompactRoutines();
  auto sweep = [](Scene& s) {
    std::erase_if(s.objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
    for (auto& o : s.objects_)
      std::erase_if(o->components_,
                    [](const std::unique_ptr<Component>& c) { return c->destroyPending_; });
  };
  for (auto& s : scenes_) sweep(*s);
  sweep(*persistent_);
}

// Visits inactive objects and disabled components as well, the persistent scene last. The callback
// must not add or remove objects or components, because the containers are walked directly.
void Engine::ForEachComponent(const std::function<void(Component*)>& f) const {
  auto walk = [&](const Scene& s) {
    for (auto& o : s.objects_)
      for (auto& c : o->components_) f(c.get());
  };
  for (auto& s : scenes_) walk(*s);
  walk(*persistent_);
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  if (!routine) return {};
  Routine::Handle h = routine.Release();
  const uint64_t id = ++nextRoutineId_;
  routines_.push_back({id, owner, h});
  const size_t index = routines_.size() - 1;
  // Runs to the first co_await now. It may start other routines (appending) but compaction
  // never happens inside a resume, so `index` stays valid.
  h.resume();
  // Looked up only after the resume, as a routine started inside it may have made the vector move
  // its entries.
  RoutineEntry& e = routines_[index];
  if (h.done()) {
    e.dead = true;
    routinesNeedCompaction_ = true;
    // An error before the first wait reaches the caller of StartRoutine; later ones come out of
    // RunRoutines.
    if (auto err = h.promise().error) std::rethrow_exception(err);
    // A routine that finished without waiting gives an empty handle, as there is nothing left to
    // stop.
    return {};
  }
  return {id};
}

void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& r : routines_)
    if (r.id == handle.id && !r.dead) {
      // Only marked: a routine may stop itself, and destroying a coroutine while it runs is not
      // allowed.
      r.dead = true;
      routinesNeedCompaction_ = true;
      return;
    }
}

void Engine::StopRoutinesOf(const Component* owner) {
  for (auto& r : routines_)
    if (r.owner == owner && !r.dead) {
      r.dead = true;
      routinesNeedCompaction_ = true;
    }
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const {
  for (auto& r : routines_)
    if (r.id == handle.id) return !r.dead;
  // Finished routines are compacted away, so an unknown id means not running.
  return false;
}

size_t Engine::routineCount() const {
  size_t n = 0;
  for (auto& r : routines_) n += r.dead ? 0 : 1;
  return n;
}

void Engine::RunRoutines() {
  // Only the routines that existed when the step began; ones started now wait for next frame.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].dead) continue;
    // The handle is copied because a resume may append to routines_ and move its entries. The wait
    // lives in the coroutine's own frame, so the reference to it is not affected by that.
    Routine::Handle h = routines_[i].handle;
    RoutineWait& w = h.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::None:
      // A wait never ends in the frame it began, so even seconds(0) lasts until the next frame.
      case WaitKind::NextFrame: ready = time_.frameCount > w.startFrame; break;
      case WaitKind::Scaled:
        // A wait of 2.5 begun at time 10 has target 12.5 and resumes in the first frame whose time
        // reaches it.
        ready = time_.frameCount > w.startFrame && time_.time + kTimeEpsilon >= w.target;
        break;
      case WaitKind::Realtime:
        ready = time_.frameCount > w.startFrame && time_.unscaledTime + kTimeEpsilon >= w.target;
        break;
      case WaitKind::Until: ready = time_.frameCount > w.startFrame && w.until && w.until(); break;
    }
    // Checked again because the waitUntil condition is game code and may have stopped this
    // routine.
    if (!ready || routines_[i].dead) continue;
    h.resume();
    if (h.done()) {
      routines_[i].dead = true;
      routinesNeedCompaction_ = true;
      // Leaves the step at once, so later routines miss this frame. The entry is already marked,
      // and the next compaction removes it.
      if (auto err = h.promise().error) std::rethrow_exception(err);
    }
  }
  CompactRoutines();
}

// Destroys the coroutine frames of dead routines, then drops their entries. Erasing alone would
// leak the frames, as the handle does not own them.
void Engine::CompactRoutines() {
  if (!routinesNeedCompaction_) return;
  routinesNeedCompaction_ = false;
  for (auto& r : routines_)
    if (r.dead && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(routines_, [](const RoutineEntry& r) { return r.dead; });
}

// The target is fixed at the call, on the scaled clock: at timeScale 0.5 a wait of 1 takes two
// real seconds, and at 0 it does not end.
WaitAwaiter seconds(double s) {
  const Engine& e = Engine::Current();
  return {RoutineWait{WaitKind::Scaled, e.time().time + s, e.time().frameCount, {}}};
}

// Measured on the unscaled clock, so it also runs out while timeScale is 0.
WaitAwaiter realtimeSeconds(double s) {
  const Engine& e = Engine::Current();
  return {RoutineWait{WaitKind::Realtime, e.time().unscaledTime + s, e.time().frameCount, {}}};
}

WaitAwaiter nextFrame() {
  return {RoutineWait{WaitKind::NextFrame, 0, Engine::Current().time().frameCount, {}}};
}

// The condition is first tested in the next frame and then once a frame, so whatever it captures
// must live as long as the wait.
WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {RoutineWait{WaitKind::Until, 0, Engine::Current().time().frameCount, std::move(condition)}};
}

// ---------------------------------------------------------------------------------------------
// Frame

void Engine::AddStep(StepPhase phase, FrameStep* step) { steps_.emplace_back(phase, step); }

void Engine::RemoveStep(FrameStep* step) {
  // Inside a frame the step list may be mid-walk: blank the entry and compact after the frame.
  for (auto& p : steps_)
    if (p.second == step) p.second = nullptr;
  // Between frames nothing walks the list, so the blanks can go at once.
  if (!inFrame_) std::erase_if(steps_, [](const auto& p) { return p.second == nullptr; });
}

void Engine::Frame(double unscaledDelta) {
  if (inFrame_) throw std::logic_error("Engine::Frame called from inside a frame");
  inFrame_ = true;
  // Clears the flag also when game code throws, or each later Frame call would be refused.
  struct Guard {
    bool& f;
    ~Guard() { f = false; }
  } guard{inFrame_};

  // Time must not run backwards, as waits and timed destroys compare against it.
  if (unscaledDelta < 0) unscaledDelta = 0;
  time_.frameCount++;
  time_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
  time_.deltaTime = static_cast<float>(unscaledDelta * time_.timeScale);
  time_.unscaledTime += unscaledDelta;
  // With a delta of 0.02 and timeScale 0.5, time grows by 0.01 and unscaledTime by 0.02.
  time_.time += unscaledDelta * time_.timeScale;

  auto runPhase = [this](StepPhase p) {
    // By index, since a step may add another while this runs; entries blanked by RemoveStep are
    // skipped.
    for (size_t i = 0; i < steps_.size(); ++i)
      if (steps_[i].first == p && steps_[i].second) steps_[i].second->Step();
  };
  runPhase(StepPhase::Input);
  RunStarts();
  RunUpdates();
  RunRoutines();
  runPhase(StepPhase::Tweens);
  EndOfFrame();
  runPhase(StepPhase::EndOfFrame);
  std::erase_if(steps_, [](const auto& p) { return p.second == nullptr; });
}

void Engine::EndOfFrame() {
  for (size_t i = 0; i < timedDestroys_.size();) {
    if (time_.time + kTimeEpsilon >= timedDestroys_[i].at) {
      GameObject* go = timedDestroys_[i].go;
      // The index stays put here, because the next timer has moved into this place.
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      // Only queues the object; RunDestroyQueue below destroys it in this same frame.
      Destroy(go);
    } else {
      ++i;
    }
  }
  RunDestroyQueue();

  // Scene loads last: the whole frame ran in the old scene.
  std::vector<std::unique_ptr<PendingLoad>> loads;
  // Loads requested while these run, by an Awake in the new scene for instance, land in the
  // emptied list and wait for the next frame's end.
  loads.swap(pendingLoads_);
  for (auto& p : loads) {
    switch (p->kind) {
      case PendingLoad::Kind::Single: ReplaceScenes(p->buildIndex); break;
      case PendingLoad::Kind::Additive: BuildScene(p->buildIndex, LoadSceneMode::Additive); break;
      case PendingLoad::Kind::Async:
        if (--p->framesLeft > 0) {
          // With two frames to wait, the first end of frame leaves one and reports 0.9 * (1 - 1/2)
          // = 0.45; the second does the load and reports 1.
          p->op->progress = 0.9f * (1.0f - static_cast<float>(p->framesLeft) / kAsyncLoadFrames);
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
            // UnloadScene has erased from scenes_, so the loop must not go on. One scene is
            // unloaded even if several share the name.
            break;
          }
        // Reached also when no scene had the name, so a routine waiting on the operation is not
        // left hanging.
        p->op->progress = 1;
        p->op->isDone = true;
        break;
      }
    }
  }
  // An object that destroyed itself while the new scene woke (a duplicate persistent object)
  // goes now, before it can run a Start or an Update.
  RunDestroyQueue();
}

// ---------------------------------------------------------------------------------------------
// Application

void Engine::AddPauseHook(std::function<void(bool)> hook) { pauseHooks_.push_back(std::move(hook)); }
void Engine::AddQuitHook(std::function<void()> hook) { quitHooks_.push_back(std::move(hook)); }

void Engine::Pause(bool paused) {
  // A copy, because a handler may add components to live_. Disabled or inactive components are
  // told too, as long as they have awoken.
  std::vector<Component*> list(live_.begin(), live_.end());
  for (Component* c : list)
    if (c->awoken_ && !c->destroyPending_) c->OnApplicationPause(paused);
  for (auto& h : pauseHooks_) h(paused);
}

// Only announces the end, components first and hooks after; the objects stay alive until Teardown.
void Engine::Quit() {
  std::vector<Component*> list(live_.begin(), live_.end());
  for (Component* c : list)
    if (c->awoken_ && !c->destroyPending_) c->OnApplicationQuit();
  for (auto& h : quitHooks_) h();
}

}  // namespace kg
