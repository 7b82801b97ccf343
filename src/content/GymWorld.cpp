#include "content/GymWorld.h"

namespace content {

GymWorldRefs BuildGymWorld(kg::Scene&, const GymServicesRefs&, const GymHudRefs&) {
  return {};
}

}  // namespace content
