/*
 * Keeps the object tree, its active flags and its component lists in step. SetActive and SetParent
 * change one flag or link, then push the result down the subtree through RefreshActiveInHierarchy.
 * In a live scene the engine is told before an object goes inactive and after it becomes active.
 * Parent and child links are plain pointers, so moving an object does not change who owns it.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace kg {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
  // Without an engine the sequence stays 0.
  if (auto* e = Engine::CurrentOrNull()) sequence_ = e->NextSequence();
}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

void GameObject::RefreshActiveInHierarchy() {
  // Reads the parent's stored flag instead of walking the chain, so the parent has to be refreshed
  // before its children.
  const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  // Everything below derives from this flag alone, so an unchanged one leaves it all as it is.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (GameObject* ch : children_) ch->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  const bool parentsActive = !parent_ || parent_->activeInHierarchy();
  Engine* e = Engine::CurrentOrNull();
  const bool live = e && scene_ && scene_->live();
  // Called before active_ changes, so the engine still finds the subtree marked active.
  if (!on && parentsActive && live) e->OnDeactivating(this);
  active_ = on;
  RefreshActiveInHierarchy();
  if (on && parentsActive && live) e->OnActivated(this);
}

void GameObject::SetParent(GameObject* p, bool keepWorldPosition) {
  if (p == parent_) return;
  // The walk starts at p itself, so an object is also refused as its own parent. A cycle would
  // make Path and the refresh recurse endlessly.
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this)
      throw std::logic_error("SetParent: '" + Path() + "' cannot go under its own child");
  Engine* e = Engine::CurrentOrNull();
  const bool live = e && scene_ && scene_->live();
  const bool wasActive = activeInHierarchy_;
  const bool willBeActive = active_ && (!p || p->activeInHierarchy_);
  // Notified while still in place, as a deactivation is: OnDisable sees the old parent.
  if (wasActive && !willBeActive && live) e->OnDeactivating(this);
  // Read before relinking; afterwards the same local position would be resolved through the new
  // parent. Rotation and scale are not carried over, they stay local.
  const Vector3 world = transform_.position();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (p) p->children_.push_back(this);
  transform_.ParentChanged();
  RefreshActiveInHierarchy();
  if (keepWorldPosition) transform_.SetPosition(world);
  if (!wasActive && activeInHierarchy_ && live) e->OnActivated(this);
}

size_t GameObject::GetSiblingIndex() const {
  if (!parent_) {
    size_t i = 0;
    if (scene_)
      for (auto* r : scene_->Roots()) {
        if (r == this) return i;
        ++i;
      }
    // Reached by a root that Roots() leaves out because its destruction is pending, or by an
    // object without a scene.
    return 0;
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<size_t>(it - parent_->children_.begin());
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
}

GameObject* GameObject::FindChild(std::string_view n) const {
  for (auto* c : children_)
    if (c->name_ == n && !c->destroyPending_) return c;
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  // The move empties c, hence the raw pointer taken above for the engine call.
  components_.push_back(std::move(c));
  if (auto* e = Engine::CurrentOrNull()) e->OnComponentAttached(raw);
}

}  // namespace kg
