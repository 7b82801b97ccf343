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
#include <memory>
#include <string_view>

#include "platform/Routine.h"

namespace kg {

class GameObject;
class Transform;
class FieldVisitor;
class Engine;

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
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroyPending() const { return destroyPending_; }
  uint64_t sequence() const { return sequence_; }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  uint64_t sequence_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
};

}  // namespace kg

// Put at the top of every component class body: names the type for the dump and the script, and
// lets templates be copied.
#define KG_COMPONENT(Type)                                              \
 public:                                                                \
  static constexpr std::string_view kTypeName = #Type;                  \
  std::string_view TypeName() const override { return kTypeName; }      \
  std::unique_ptr<kg::Component> CloneComponent() const override {      \
    return std::make_unique<Type>(*this);                               \
  }                                                                     \
                                                                        \
 private:
