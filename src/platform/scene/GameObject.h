#pragma once
// A node of a scene: a name, an active flag, a parent and children, a Transform, a layer and the
// components attached to it. Owned by its Scene; everything else holds plain pointers, which stay
// valid until the end of the frame in which the object is destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace kg {

class Scene;

class GameObject {
 public:
  GameObject(std::string name, Scene* scene);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  // `/`-joined names from the scene root; unique within a scene.
  std::string Path() const;

  bool activeSelf() const { return active_; }
  // Kept up to date on every activation and reparenting, so reading it costs nothing.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs Awake/OnEnable or OnDisable on the affected subtree at once (parents first); a
  // deactivation also ends the routines of every component below.
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  size_t childCount() const { return children_.size(); }
  // Re-parents under `p` (null: the scene root) keeping the world position when asked. Moving
  // under an inactive parent deactivates as SetActive(false) would (OnDisable, routines end),
  // and moving back under an active one activates.
  void SetParent(GameObject* p, bool keepWorldPosition = false);
  // Index among the parent's children (draw order for the interface: later is on top).
  size_t GetSiblingIndex() const;
  void SetAsLastSibling();
  GameObject* FindChild(std::string_view name) const;

  Scene* scene() const { return scene_; }
  int layer = 0;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyPending())
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
    for (auto* ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyPending() const { return destroyPending_; }
  // Creation order among every object the engine made (later is larger).
  uint64_t sequence() const { return sequence_; }

 private:
  friend class Engine;
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  // Recomputes activeInHierarchy_ here and below after active_ or the parent changed.
  void RefreshActiveInHierarchy();

  std::string name_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{this};
  bool active_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  uint64_t sequence_ = 0;
};

// Shows or hides an object the scene may have left unwired (a null reference does nothing).
inline void SetShown(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace kg
