#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <vector>

namespace kg {

namespace {
// As for 3D colliders: left in OnDisable, and in the destructor for an engine being torn down.
std::vector<Collider2D*>& Registry() {
  static std::vector<Collider2D*> r;
  return r;
}
}  // namespace

Collider2D::~Collider2D() {
  std::erase(Registry(), this);
}

void Collider2D::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Collider2D::OnDisable() {
  std::erase(Registry(), this);
}

std::span<Collider2D* const> Collider2D::Active() {
  return Registry();
}

}  // namespace kg
