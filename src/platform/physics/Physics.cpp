/*
 * Asks every active collider that passes the layer mask for its own hit and keeps the nearest.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace kg {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool found = false;
  RaycastHit best;
  for (Collider* c : Collider::Active()) {
    if (!c->isActiveAndEnabled() || (LayerBit(c->gameObject()->layer) & layerMask) == 0) continue;
    RaycastHit h;
    if (!c->Raycast(ray, maxDistance, h)) continue;
    // Active() lists colliders in enabling order, so equal distances need the sequence comparison
    // to favour the older one.
    if (!found || h.distance < best.distance ||
        (h.distance == best.distance && c->sequence() < best.collider->sequence())) {
      best = h;
      found = true;
    }
  }
  if (found) hit = best;
  return found;
}

}  // namespace kg
