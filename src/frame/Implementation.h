#pragma once
// A lower folder of the game reaches a component of a higher one only through an interface it
// declares itself (the build refuses the upward include). The component that implements the
// interface holds a Slot and registers itself with it in Awake; the lower folder asks Get().
//
// It answers as the implementer's own static instance would: a component counts from its Awake
// until it is destroyed, on an inactive object too, and no longer once its destroy is pending.
// Null when nothing is registered. The slot is released when its component is freed, so no
// pointer outlives it, and a copy of the component is not the implementer until it registers.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

template <class Interface>
class Implementation {
 public:
  static Interface* Get() {
    if (!owner_ || owner_->destroyPending()) return nullptr;
    const kg::GameObject* object = owner_->gameObject();
    if (object && object->destroyPending()) return nullptr;
    return current_;
  }

  class Slot {
   public:
    Slot() = default;
    Slot(const Slot&) {}
    Slot& operator=(const Slot&) = delete;
    ~Slot() { Release(); }

    // `self` is the component that holds this slot.
    template <class C>
    void Register(C* self) {
      current_ = self;
      owner_ = self;
      self_ = self;
    }
    // Clears the registration when it is still this component's; another implementer stays.
    void Release() {
      if (self_ && owner_ == self_) {
        current_ = nullptr;
        owner_ = nullptr;
      }
      self_ = nullptr;
    }

   private:
    const kg::Component* self_ = nullptr;
  };

 private:
  static inline Interface* current_ = nullptr;
  static inline const kg::Component* owner_ = nullptr;
};
