/*
 * Holds the parts of a component's behaviour that depend on its owner: enabling, type numbering
 * and coroutines. Coroutine calls are passed to the current Engine, which must exist by then, with
 * this component as the owner.
 */
#include "platform/scene/Component.h"

#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace kg {

Component::~Component() = default;

uint32_t Component::TypeIndex() const {
  // Numbers start at 1 because 0 means not asked yet. Asking during construction would cache the
  // number of the base class being built.
  if (typeIndex_ == 0) {
    static std::unordered_map<std::type_index, uint32_t> indices;
    typeIndex_ =
        indices
            .try_emplace(std::type_index(typeid(*this)), static_cast<uint32_t>(indices.size() + 1))
            .first->second;
  }
  return typeIndex_;
}

Transform* Component::transform() const {
  return gameObject_ ? &gameObject_->transform() : nullptr;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is stored even when no callback can run yet.
  if (!gameObject_ || !awoken() || !gameObject_->activeInHierarchy()) return;
  if (on && !enabledCalled_) {
    // Set before the callback, so an OnEnable that disables its own component still gets its
    // OnDisable.
    enabledCalled_ = true;
    OnEnable();
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken() && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending()) {
    Log::Warning(std::string("routine not started: ") + std::string(TypeName()) + " on '" +
                 (gameObject_ ? gameObject_->Path() : std::string("?")) +
                 "' is inactive (activate the object first)");
    return {};
  }
  return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) {
  if (handle) Engine::Current().StopRoutine(handle);
  // Empties only the caller's handle; the const overload leaves it as it was.
  handle = {};
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (handle) Engine::Current().StopRoutine(handle);
}

void Component::StopAllCoroutines() {
  Engine::Current().StopRoutinesOf(this);
}

}  // namespace kg
