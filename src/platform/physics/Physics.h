#pragma once
// Ray casts against the 3D colliders of every open scene.
#include <limits>

#include "platform/base/Ray.h"

namespace kg {

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  // The mask bit of a GameObject layer (0..31); 0 for a layer outside that range, which no mask
  // can then select.
  static constexpr int LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
  }

  // The nearest collider that `ray` enters within `maxDistance` whose object's layer bit is in
  // `layerMask`, among enabled colliders on objects active in the hierarchy. Fills `hit` and
  // returns true; on a miss `hit` is left as it was. Equal distances go to the collider that was
  // created first.
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kAllLayers);
};

}  // namespace kg
