// Lifecycle dispatch: Awake and OnEnable when components come alive, OnDisable when their
// objects go inactive, and the frame's Start and Update passes (the order is written in
// Component.h).
#include <algorithm>

#include "platform/scene/Engine.h"

namespace kg {

bool Engine::LiveBefore(const Component* a, const Component* b) {
  const int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
  if (oa != ob) return oa < ob;
  const uint64_t ga = a->gameObject_ ? a->gameObject_->sequence_ : 0;
  const uint64_t gb = b->gameObject_ ? b->gameObject_->sequence_ : 0;
  if (ga != gb) return ga < gb;
  return a->sequence_ < b->sequence_;
}

void Engine::InsertLive(Component* c) {
  live_.insert(std::upper_bound(live_.begin(), live_.end(), c, LiveBefore), c);
}

void Engine::Wake(Component* c) {
  if (c->destroyPending() || !c->gameObject_->activeInHierarchy()) return;
  if (c->state_ == ComponentState::Created) {
    c->state_ = ComponentState::Awoken;
    InsertLive(c);
    pendingStart_.push_back(c);
    c->Awake();
  }
  // Awake may have deactivated the object or disabled the component.
  if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy() &&
      !c->destroyPending()) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

// LiveBefore orders any two components (their sequence numbers differ), so an in-place sort
// gives the same order as a stable one, without the buffer std::stable_sort allocates.
void Engine::WakeSorted(std::vector<Component*>& comps) {
  std::sort(comps.begin(), comps.end(), LiveBefore);
  for (Component* c : comps) Wake(c);
}

void Engine::OnComponentAttached(Component* c) {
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

// A subtree list for one activation or deactivation. An Awake or OnDisable may switch other
// objects, so each nesting level has a list of its own; the lists are kept between calls, so
// showing and hiding a panel allocates nothing once it has been done.
class Engine::SubtreeList {
 public:
  explicit SubtreeList(Engine& e) : e_(e) {
    if (e_.subtreeDepth_ == e_.subtreeLists_.size())
      e_.subtreeLists_.push_back(std::make_unique<std::vector<GameObject*>>());
    list = e_.subtreeLists_[e_.subtreeDepth_++].get();
    list->clear();
  }
  ~SubtreeList() { --e_.subtreeDepth_; }
  SubtreeList(const SubtreeList&) = delete;
  SubtreeList& operator=(const SubtreeList&) = delete;
  std::vector<GameObject*>* list;

 private:
  Engine& e_;
};

void Engine::OnActivated(GameObject* go) {
  // Parents first, components in the order they were added, as a player would expect a panel
  // to be ready before its contents.
  SubtreeList held(*this);
  std::vector<GameObject*>& order = *held.list;
  CollectActiveSubtree(go, order);
  for (GameObject* o : order) {
    if (!o->activeInHierarchy()) continue;  // an earlier Awake may have switched it off again
    for (size_t i = 0; i < o->components_.size(); ++i) Wake(o->components_[i].get());
  }
}

void Engine::OnDeactivating(GameObject* go) {
  SubtreeList held(*this);
  std::vector<GameObject*>& order = *held.list;
  CollectActiveSubtree(go, order);
  for (GameObject* o : order)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      StopRoutinesOf(c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  // Starts may add components (and so more pending Starts); those run in the next frame.
  frameList_.swap(pendingStart_);
  pendingStart_.clear();
  std::sort(frameList_.begin(), frameList_.end(), LiveBefore);  // see WakeSorted
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    if (c->state_ != ComponentState::Awoken || c->gameObject_->destroyPending_) continue;
    if (!c->isActiveAndEnabled()) {
      startLater_.push_back(c);  // Start waits for the component's first enabled frame
      continue;
    }
    c->state_ = ComponentState::Started;
    c->Start();
  }
  frameList_.clear();
  pendingStart_.insert(pendingStart_.end(), startLater_.begin(), startLater_.end());
  startLater_.clear();
}

void Engine::RunUpdates() {
  // Iterate a snapshot: Updates may add or destroy components. Destroyed ones stay allocated
  // until the end of the frame, and are skipped by their state.
  frameList_.assign(live_.begin(), live_.end());
  for (size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    if (c->state_ == ComponentState::Started && c->enabled_ && c->gameObject_->activeInHierarchy())
      c->Update();
  }
  frameList_.clear();
}

}  // namespace kg
