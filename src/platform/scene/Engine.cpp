// The engine itself and its frame; scenes, lifecycle dispatch and object creation and
// destruction are in EngineScenes.cpp, EngineLifecycle.cpp and EngineObjects.cpp, the routines
// in RoutineScheduler.
#include "platform/scene/Engine.h"

#include <stdexcept>

#include "platform/base/Log.h"

namespace kg {

namespace {
Engine* gCurrent = nullptr;
uint64_t gGeneration = 0;
// Float frame times summed in double drift by far less than this (see RoutineScheduler).
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

Engine::Engine() {
  if (gCurrent)
    throw std::logic_error("an Engine already exists; destroy it before making another");
  gCurrent = this;
  Time::Bind(&time_);
  ++gGeneration;
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  persistent_->live_ = true;
}

void Engine::Teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  for (auto& s : scenes_)
    for (GameObject* root : s->Roots()) DestroyNow(root);
  for (GameObject* root : persistent_->Roots()) DestroyNow(root);
}

Engine::~Engine() {
  // Game code may throw from OnDestroy; a destructor must not, and the process is ending anyway.
  try {
    Teardown();
  } catch (const std::exception& e) {
    Log::Error(std::string("teardown: ") + e.what());
  }
  routines_.Clear();
  scenes_.clear();
  persistent_.reset();
  gCurrent = nullptr;
  Time::Bind(nullptr);
}

Engine& Engine::Current() {
  if (!gCurrent) throw std::logic_error("no Engine exists (create a kg::Engine first)");
  return *gCurrent;
}

Engine* Engine::CurrentOrNull() {
  return gCurrent;
}
uint64_t Engine::Generation() {
  return gGeneration;
}

// ---------------------------------------------------------------------------------------------
// Frame

void Engine::AddStep(StepPhase phase, FrameStep* step) {
  steps_.emplace_back(phase, step);
}

void Engine::RemoveStep(FrameStep* step) {
  // Inside a frame the step list may be mid-walk: blank the entry and compact after the frame.
  for (auto& p : steps_)
    if (p.second == step) p.second = nullptr;
  if (!inFrame_) std::erase_if(steps_, [](const auto& p) { return p.second == nullptr; });
}

void Engine::Frame(double unscaledDelta) {
  if (inFrame_) throw std::logic_error("Engine::Frame called from inside a frame");
  inFrame_ = true;
  struct Guard {
    bool& f;
    ~Guard() { f = false; }
  } guard{inFrame_};

  if (unscaledDelta < 0) unscaledDelta = 0;
  time_.frameCount++;
  time_.unscaledDeltaTime = static_cast<float>(unscaledDelta);
  time_.deltaTime = static_cast<float>(unscaledDelta * time_.timeScale);
  time_.unscaledTime += unscaledDelta;
  time_.time += unscaledDelta * time_.timeScale;

  auto runPhase = [this](StepPhase p) {
    for (size_t i = 0; i < steps_.size(); ++i)
      if (steps_[i].first == p && steps_[i].second) steps_[i].second->Step();
  };
  runPhase(StepPhase::Input);
  RunStarts();
  RunUpdates();
  routines_.Run(time_);
  runPhase(StepPhase::Tweens);
  EndOfFrame();
  runPhase(StepPhase::EndOfFrame);
  std::erase_if(steps_, [](const auto& p) { return p.second == nullptr; });
}

void Engine::RunTimedDestroys() {
  // Counted on the scaled clock: slow motion slows a timed destroy down with everything else.
  for (size_t i = 0; i < timedDestroys_.size();) {
    if (time_.time + kTimeEpsilon >= timedDestroys_[i].at) {
      GameObject* go = timedDestroys_[i].go;
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      Destroy(go);
    } else {
      ++i;
    }
  }
}

void Engine::EndOfFrame() {
  RunTimedDestroys();
  RunDestroyQueue();
  // Scene loads last: the whole frame ran in the old scene.
  RunPendingLoads();
  // An object that destroyed itself while the new scene woke (a duplicate persistent object)
  // goes now, before it can run a Start or an Update.
  RunDestroyQueue();
}

// ---------------------------------------------------------------------------------------------
// Application

void Engine::AddPauseHook(std::function<void(bool)> hook) {
  pauseHooks_.push_back(std::move(hook));
}
void Engine::AddQuitHook(std::function<void()> hook) {
  quitHooks_.push_back(std::move(hook));
}

void Engine::Pause(bool paused) {
  std::vector<Component*> list(live_.begin(), live_.end());
  for (Component* c : list)
    if (c->awoken()) c->OnApplicationPause(paused);
  for (auto& h : pauseHooks_) h(paused);
}

void Engine::Quit() {
  std::vector<Component*> list(live_.begin(), live_.end());
  for (Component* c : list)
    if (c->awoken()) c->OnApplicationQuit();
  for (auto& h : quitHooks_) h();
}

}  // namespace kg
