// Objects made and ended: template copies, deferred and timed destroys, and the sweep at the end
// of the frame that frees what was destroyed.
#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/base/FieldVisitor.h"
#include "platform/scene/Engine.h"

namespace kg {

namespace {
// Passed to Inspect on each cloned component once all copies exist. A reference found in the maps
// is a template one and is swapped for its copy; one that is not found, such as null or an object
// outside the subtree, stays as it was cloned.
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

// `go` and everything below it, parents first.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (GameObject* ch : go->children()) CollectSubtree(ch, out);
}
}  // namespace

// Works in passes: copy objects and components, name and attach the root, remap references, then
// wake. Remapping has to wait for the whole copy, since a component may point to an object that
// comes later in the tree.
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
    o->RefreshActiveInHierarchy();
    o->layer = src.layer;
    o->transform_.SetLocalPosition(src.transform_.localPosition());
    o->transform_.SetLocalEulerAngles(src.transform_.localEulerAngles());
    o->transform_.SetLocalScale(src.transform_.localScale());
    // Still without components: moving it under its copied parent notifies nothing.
    if (newParent) o->SetParent(newParent);
    remap.objects[&src] = o;
    made.push_back(o);
    for (auto& c : src.components_) {
      if (c->destroyPending()) continue;
      auto cl = c->CloneComponent();
      // The clone goes straight into components_ and not through OnComponentAttached, which could
      // wake it too early. So its owner is set here, with a fresh sequence number, which
      // LiveBefore needs to tell any two components apart.
      cl->gameObject_ = o;
      cl->sequence_ = NextSequence();
      remap.components[c.get()] = cl.get();
      o->components_.push_back(std::move(cl));
    }
    for (auto* ch : src.children_)
      if (!ch->destroyPending_) copy(*ch, o);
    return o;
  };
  GameObject* root = copy(templ, nullptr);

  // A copy's root is named after the template with a suffix that keeps paths unique.
  std::string base = templ.name_ + "(Clone)";
  std::string name = base;
  // The copy is not under its parent yet, so FindChild cannot meet it; in the scene-root case it
  // is skipped by pointer.
  auto taken = [&](const std::string& n) {
    if (parent) return parent->FindChild(n) != nullptr;
    for (auto& o : target->objects_)
      if (o.get() != root && !o->parent_ && !o->destroyPending_ && o->name_ == n) return true;
    return false;
  };
  // For a template named Coin the first copy is "Coin(Clone)". If that is taken, i = 2 gives
  // "Coin(Clone 2)", then "Coin(Clone 3)", until a free name turns up.
  for (int i = 2; taken(name); ++i) name = templ.name_ + "(Clone " + std::to_string(i) + ")";
  root->name_ = name;
  // Nothing of the copy is awake yet: it is only moved here, and wakes whole below.
  if (parent) {
    const bool wasLive = target->live_;
    target->live_ = false;
    root->SetParent(parent);
    target->live_ = wasLive;
  }

  for (GameObject* o : made)
    for (auto& c : o->components_) c->Inspect(remap);

  // A scene still being built is not live, so nothing wakes here; BuildScene wakes its active
  // objects after the builder returns.
  if (target->live_ && root->activeInHierarchy()) OnActivated(root);
  return root;
}

GameObject* Engine::Instantiate(const GameObject& templ, GameObject* parent,
                                Vector3 worldPosition) {
  // Place before waking, so Awake sees the final position.
  Scene* target = parent ? parent->scene_ : active_;
  const bool wasLive = target && target->live_;
  // With the scene marked not live, the inner call skips its own OnActivated and puts this same
  // false back after attaching the root. Waking is then left to the end of this method.
  if (target) target->live_ = false;
  GameObject* root = Instantiate(templ, parent);
  root->transform().SetPosition(worldPosition);
  if (target) target->live_ = wasLive;
  if (wasLive && root->activeInHierarchy()) OnActivated(root);
  return root;
}

// A delayed destroy leaves the object unmarked and fully usable until its time. Asked at scaled
// time 10 with delay 2, it falls due at 12, which takes four real seconds at timeScale 0.5.
void Engine::Destroy(GameObject* go, double delay) {
  if (!go || go->destroyPending_) return;
  if (delay > 0) {
    timedDestroys_.push_back({go, time_.time + delay});
    return;
  }
  // Marked at once, though the hooks run later from RunDestroyQueue: a repeated Destroy returns
  // early, FindObjectOfType passes over the object and RunStarts does not start its components.
  go->destroyPending_ = true;
  destroyQueue_.push_back(go);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyPending() || c->gameObject_->destroyPending_) return;
  // No mark is set here, so the same component may be queued twice; DestroyComponentNow ignores
  // the second entry.
  componentDestroyQueue_.push_back(c);
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyPending()) return;
  StopRoutinesOf(c);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  const bool wasAwake = c->awoken();
  // Set before OnDestroy, so that a nested destroy of this component returns early. That is also
  // why awoken() is read first: a component that never woke gets no OnDestroy.
  c->state_ = ComponentState::Destroyed;
  ++destroyedSinceSweep_;
  if (wasAwake) c->OnDestroy();
}

void Engine::RunDestroyQueue() {
  // Walked by index because a handler may queue more and reallocate the vector. Memory is released
  // only by FreeDestroyed at the end, after both queues are done with their raw pointers.
  for (size_t i = 0; i < componentDestroyQueue_.size(); ++i)
    DestroyComponentNow(componentDestroyQueue_[i]);
  componentDestroyQueue_.clear();
  // Destroys queued by OnDestroy handlers are taken in the same pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) DestroyNow(destroyQueue_[i]);
  destroyQueue_.clear();
  FreeDestroyed();
}

// Ends the whole subtree but frees nothing. OnDisable runs across all its objects before the first
// OnDestroy, so no OnDestroy handler meets a sibling or child that is still enabled from before.
void Engine::DestroyNow(GameObject* go) {
  std::vector<GameObject*> order;
  CollectSubtree(go, order);
  const bool wasActive = go->activeInHierarchy();
  for (GameObject* o : order) {
    o->destroyPending_ = true;
    ++destroyedSinceSweep_;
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
      if (c->destroyPending()) continue;  // destroyed on its own earlier: OnDestroy ran then
      const bool wasAwake = c->awoken();
      c->state_ = ComponentState::Destroyed;  // OnDestroy runs once
      if (wasAwake) c->OnDestroy();
    }
  for (GameObject* o : order)
    for (size_t i = 0; i < steps_.size(); ++i)
      if (steps_[i].second) steps_[i].second->OnObjectDestroyed(o);
  // Entries for any object of the subtree must go, or RunTimedDestroys would later hand a freed
  // pointer to Destroy.
  if (!timedDestroys_.empty())
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
      return std::find(order.begin(), order.end(), t.go) != order.end();
    });
  // Only the top object needs unlinking, and only from a parent that stays; links inside the
  // subtree vanish together with it.
  if (go->parent_ && !go->parent_->destroyPending_) std::erase(go->parent_->children_, go);
}

void Engine::FreeDestroyed() {
  // Most frames destroy nothing; they skip the sweep over every object.
  if (destroyedSinceSweep_ == 0) return;
  destroyedSinceSweep_ = 0;
  // live_ and pendingStart_ hold raw pointers, and these predicates read the component, so both
  // are pruned before the sweep below releases the memory.
  std::erase_if(live_, [](Component* c) { return c->destroyPending(); });
  std::erase_if(pendingStart_, [](Component* c) { return c->destroyPending(); });
  routines_.Compact();
  auto sweep = [](Scene& s) {
    std::erase_if(s.objects_,
                  [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
    for (auto& o : s.objects_)
      std::erase_if(o->components_,
                    [](const std::unique_ptr<Component>& c) { return c->destroyPending(); });
  };
  for (auto& s : scenes_) sweep(*s);
  sweep(*persistent_);
}

}  // namespace kg
