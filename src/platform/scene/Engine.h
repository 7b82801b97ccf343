#pragma once
// The one loop owner. It holds the loaded scenes, the persistent scene, time, the routine
// scheduler and the registered frame steps, and runs a frame in this order:
//
//   1. time            advance scaled and unscaled time (so every step below sees this frame's)
//   2. Input steps     interface and collider pointer events, before Update so handlers see
//                      the press in the same frame as the game's own pointer tests
//   3. Start, Update   pending Starts first (lower ExecutionOrder first), then every Update
//   4. routines        after Update, so a routine that waits one frame sees that frame's Update
//   5. Tween steps     after routines, so a tween started by a routine moves in the same frame
//   6. end of frame    timed destroys, deferred destroys, the pending scene load, EndOfFrame
//                      steps (the store commit) — last, so nothing of this frame runs on a
//                      freed object or in a scene that was just replaced
//
// Only one Engine exists at a time; Engine::Current() reaches it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace kg {

// A subsystem driven by the frame (event system, tweens, store commit).
class FrameStep {
 public:
  virtual ~FrameStep() = default;
  virtual void Step() = 0;
  // Called before an object is freed, so steps can drop what targets it.
  virtual void OnObjectDestroyed(GameObject*) {}
};

enum class StepPhase { Input, Tweens, EndOfFrame };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();
  // Counts engines made in this process; statics that cache scene pointers compare it.
  static uint64_t Generation();

  // --- Scenes ---
  void RegisterScene(int buildIndex, std::string name, SceneBuilder build);
  // Opens build index `buildIndex` at once, replacing every open scene. For the first scene.
  void LoadSceneNow(int buildIndex);
  // Replaces the open scenes at the end of the current frame (the rest of the frame still runs).
  void LoadScene(int buildIndex);
  // Completes over later frames; the new scene replaces the open ones when `isDone` turns true.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  void LoadSceneAdditive(std::string_view name);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  void AddSceneLoadedCallback(std::function<void(Scene&, LoadSceneMode)> cb);
  // Builds a registered scene without opening it: nothing wakes or runs. For tools (--list).
  std::unique_ptr<Scene> BuildSceneDetached(int buildIndex);
  // Build index of a registered scene name, or -1.
  int BuildIndexOf(std::string_view name) const;

  Scene* ActiveScene() const { return active_; }
  Scene& PersistentScene() { return *persistent_; }
  // Open scenes, persistent scene last.
  std::vector<Scene*> Scenes() const;
  // Position of `s` among Scenes() (the persistent scene last); past the end for any other.
  size_t SceneRank(const Scene* s) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
      if (scenes_[i].get() == s) return i;
    return s == persistent_.get() ? scenes_.size() : scenes_.size() + 1;
  }
  // Moves the root of `go` into the persistent scene, which no load replaces.
  void DontDestroyOnLoad(GameObject* go);

  // --- Objects ---
  // Deep copy of `templ` (its subtree and components, references into the subtree remapped to
  // the copy) under `parent`, or the active scene's root. Awake runs after the copy is whole.
  GameObject* Instantiate(const GameObject& templ, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& templ, GameObject* parent, Vector3 worldPosition);
  // Deferred to the end of the frame; with a delay, after that many scaled seconds.
  void Destroy(GameObject* go, double delay = 0);
  void Destroy(Component* c);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachComponent([&](Component* c) {
      if (found || !c->gameObject() || c->destroyPending() || c->gameObject()->destroyPending())
        return;
      if (!includeInactive && !c->gameObject()->activeInHierarchy()) return;
      if (auto* t = ComponentCast<T>(c)) found = t;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponent([&](Component* c) {
      if (c->destroyPending() || c->gameObject()->destroyPending()) return;
      if (!includeInactive && !c->gameObject()->activeInHierarchy()) return;
      if (auto* t = ComponentCast<T>(c)) out.push_back(t);
    });
    return out;
  }
  // Every component of every open scene, in object creation order.
  template <class F>
  void ForEachComponent(F&& f) const {
    for (const auto& s : scenes_) ForEachComponentIn(*s, f);
    ForEachComponentIn(*persistent_, f);
  }

  // --- Frame ---
  void Frame(double unscaledDelta);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  void AddStep(StepPhase phase, FrameStep* step);
  void RemoveStep(FrameStep* step);
  // True while Frame() runs.
  bool inFrame() const { return inFrame_; }

  // --- Routines ---
  RoutineHandle StartRoutine(Component* owner, Routine routine) {
    return routines_.Start(owner, std::move(routine));
  }
  void StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }
  void StopRoutinesOf(const Component* owner) { routines_.StopAllOf(owner); }
  size_t routineCount() const { return routines_.count(); }

  // --- Application ---
  // Calls OnApplicationPause on every awoken component, then the pause hooks (store flush).
  void Pause(bool paused);
  // Calls OnApplicationQuit on every awoken component, then the quit hooks (store flush).
  void Quit();
  // Ends every open scene as a destroy would (OnDisable, OnDestroy; nothing is freed yet), so
  // components clear the static instances that point at them. Runs once; the destructor calls
  // it if the owner did not. Call it while the services the game touches still exist.
  void Teardown();
  void AddPauseHook(std::function<void(bool)> hook);
  void AddQuitHook(std::function<void()> hook);

  // Called by GameObject and Scene; not for game code.
  void OnActivated(GameObject* go);
  void OnDeactivating(GameObject* go);
  void OnComponentAttached(Component* c);
  uint64_t NextSequence() { return ++sequence_; }

 private:
  class SubtreeList;
  struct PendingLoad {
    enum class Kind { Single, Async, Additive, Unload } kind;
    int buildIndex = -1;
    std::string name;
    int framesLeft = 0;
    std::shared_ptr<AsyncOperation> op;
  };
  struct TimedDestroy {
    GameObject* go;
    double at;  // scaled time
  };
  struct Registered {
    int buildIndex;
    std::string name;
    SceneBuilder build;
  };

  template <class F>
  static void ForEachComponentIn(const Scene& s, F& f) {
    for (const auto& o : s.objects_)
      for (const auto& c : o->components_) f(c.get());
  }
  const Registered* FindRegistered(int buildIndex) const;

  Scene* BuildScene(int buildIndex, LoadSceneMode mode);
  void ReplaceScenes(int buildIndex);
  void UnloadScene(Scene* s);
  void WakeSorted(std::vector<Component*>& comps);
  void Wake(Component* c);
  void RunStarts();
  void RunUpdates();
  void EndOfFrame();
  void RunTimedDestroys();
  void RunPendingLoads();
  void DestroyNow(GameObject* go);
  void RunDestroyQueue();
  void DestroyComponentNow(Component* c);
  void FreeDestroyed();
  void InsertLive(Component* c);
  static bool LiveBefore(const Component* a, const Component* b);

  TimeState time_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<Registered> registry_;
  std::vector<std::function<void(Scene&, LoadSceneMode)>> sceneLoaded_;
  std::vector<std::unique_ptr<PendingLoad>> pendingLoads_;

  std::vector<Component*> live_;       // awoken components, sorted by LiveBefore
  std::vector<Component*> frameList_;  // reused snapshot for the Start and Update passes
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startLater_;                                   // reused by RunStarts
  std::vector<std::unique_ptr<std::vector<GameObject*>>> subtreeLists_;  // see SubtreeList
  size_t subtreeDepth_ = 0;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  // Objects and components marked destroyed since the last sweep; the sweep is skipped at 0.
  size_t destroyedSinceSweep_ = 0;
  RoutineScheduler routines_;

  std::vector<std::pair<StepPhase, FrameStep*>> steps_;
  std::vector<std::function<void(bool)>> pauseHooks_;
  std::vector<std::function<void()>> quitHooks_;
  uint64_t sequence_ = 0;
  bool inFrame_ = false;
  bool tornDown_ = false;
};

}  // namespace kg
