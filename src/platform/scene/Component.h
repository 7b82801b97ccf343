#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle, as the engine calls it (written once here; tests/platform/LifecycleTest.cpp records
// the order):
//   Awake     once, when the component exists on an object active in the hierarchy; for an
//             inactive object at its first activation. Never while a scene or copy is half built.
//   OnEnable  after Awake, and on every later activation while `enabled`.
//   Start     once, before the component's first Update, after every Awake of the same load.
//   Update    every frame while the object is active in the hierarchy and the component enabled.
//   OnDisable on deactivation (of the object, a parent or the component) and before OnDestroy.
//   OnDestroy when the object or component is destroyed (deferred to the end of the frame), only
//             if Awake ran.
//   OnApplicationPause(bool), OnApplicationQuit() on every awoken component.
// Within one pass, lower ExecutionOrder() runs first; equal orders run in creation order
// (objects in creation order, components of one object in the order they were added).
#include <climits>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/time/Routine.h"

namespace kg {

class GameObject;
class Transform;
class FieldVisitor;
class Engine;

// Where a component stands in its lifecycle. Only forward: Created -> Awoken -> Started, and
// from any of them to Destroyed (OnDestroy has run, or is running; it runs only from Awoken or
// Started).
enum class ComponentState : uint8_t { Created, Awoken, Started, Destroyed };

class Component {
 public:
  Component() = default;
  // Copies carry their fields but none of the engine's bookkeeping (owner, lifecycle state).
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual std::string_view TypeName() const = 0;
  virtual std::unique_ptr<Component> CloneComponent() const = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  virtual void Inspect(FieldVisitor& v) {}
  virtual int ExecutionOrder() const { return 0; }

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, awoken, and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Returns an empty handle (and logs) when the object is inactive: a routine cannot run there.
  RoutineHandle StartCoroutine(Routine routine);
  // Stops the routine and empties the handle; an empty or finished handle is ignored.
  void StopCoroutine(RoutineHandle& handle);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Engine bookkeeping; read-only for game code.
  ComponentState state() const { return state_; }
  bool awoken() const {
    return state_ == ComponentState::Awoken || state_ == ComponentState::Started;
  }
  bool started() const { return state_ == ComponentState::Started; }
  bool destroyPending() const { return state_ == ComponentState::Destroyed; }
  uint64_t sequence() const { return sequence_; }
  // Dense number of the concrete class, given the first time it is asked for.
  uint32_t TypeIndex() const;

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  uint64_t sequence_ = 0;
  ComponentState state_ = ComponentState::Created;
  bool enabled_ = true;
  bool enabledCalled_ = false;      // OnEnable ran and OnDisable has not yet
  mutable uint32_t typeIndex_ = 0;  // 0: not asked for yet
};

// dynamic_cast<T*>(c) without the cast's search in hot paths: the answer depends only on c's
// concrete class, so it is worked out once per class and then read from a table.
template <class T>
T* ComponentCast(Component* c) {
  using Plain = std::remove_const_t<T>;
  static_assert(std::is_polymorphic_v<Plain>);
  if (!c) return nullptr;
  if constexpr (std::is_same_v<Plain, Component>) {
    return c;
  } else {
    constexpr int32_t kUnknown = INT32_MIN, kNone = INT32_MIN + 1;
    static std::vector<int32_t> offsets;  // by type index: where T sits in that class, or kNone
    const uint32_t index = c->TypeIndex();
    if (index >= offsets.size()) offsets.resize(index + 1, kUnknown);
    int32_t& offset = offsets[index];
    if (offset == kUnknown) {
      Plain* t = dynamic_cast<Plain*>(c);
      offset =
          t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kNone;
    }
    if (offset == kNone) return nullptr;
    return reinterpret_cast<Plain*>(reinterpret_cast<char*>(c) + offset);
  }
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace kg

// Put at the top of every component class body: names the type for the dump and the script, and
// lets templates be copied.
#define KG_COMPONENT(Type)                                         \
 public:                                                           \
  static constexpr std::string_view kTypeName = #Type;             \
  std::string_view TypeName() const override {                     \
    return kTypeName;                                              \
  }                                                                \
  std::unique_ptr<kg::Component> CloneComponent() const override { \
    return std::make_unique<Type>(*this);                          \
  }                                                                \
                                                                   \
 private:
