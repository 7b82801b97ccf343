#pragma once
// The one place a component's class-wide instance pointer is set and cleared. The class keeps
// its static pointer (game code reads `GameUIManager::Instance`) and holds one of these as a
// member, bound to that static:
//
//   static inline GameUIManager* Instance = nullptr;
//   kg::StaticInstance<GameUIManager> instanceSlot{Instance};
//   void Awake() override { instanceSlot.Register(this); }
//   void OnDestroy() override { instanceSlot.Release(); }
//
// The static is cleared, if it still points at this component, on Release and again when the
// component is freed, so no pointer outlives its component (a later engine's scene would find
// it dangling). A copy of the component is bound to the same static but is not the instance
// until it registers itself.
namespace kg {

template <class T>
class StaticInstance {
 public:
  explicit StaticInstance(T*& slot) : slot_(&slot) {}
  StaticInstance(const StaticInstance& o) : slot_(o.slot_) {}
  StaticInstance& operator=(const StaticInstance&) = delete;
  ~StaticInstance() { Release(); }

  // `self` is the component that holds this member.
  void Register(T* self) {
    *slot_ = self;
    self_ = self;
  }
  // Clears the static when it still points at this component; another instance stays.
  void Release() {
    if (self_ && *slot_ == self_) *slot_ = nullptr;
    self_ = nullptr;
  }

 private:
  T** slot_;
  T* self_ = nullptr;
};

}  // namespace kg
