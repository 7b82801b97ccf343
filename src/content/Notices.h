#pragma once
// The banner of the player's notices about the save, above every other canvas of the scene.
#include "platform/scene/Scene.h"

class NoticeBanner;

namespace content {

NoticeBanner* BuildNotices(kg::Scene& s);

}  // namespace content
