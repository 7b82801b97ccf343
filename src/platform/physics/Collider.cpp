#include "platform/physics/Collider.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"

namespace kg {

namespace {
// Enabled colliders. Members leave in OnDisable and, since an engine that is torn down frees
// its objects without OnDisable, again in the destructor.
std::vector<Collider*>& Registry() {
  static std::vector<Collider*> r;
  return r;
}
}  // namespace

GameObject* RaycastHit::gameObject() const {
  return collider ? collider->gameObject() : nullptr;
}

Collider::~Collider() {
  std::erase(Registry(), this);
}

void Collider::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Collider::OnDisable() {
  std::erase(Registry(), this);
}

std::span<Collider* const> Collider::Active() {
  return Registry();
}

}  // namespace kg
