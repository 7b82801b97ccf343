#pragma once

#include "frame/GameData.h"
#include "frame/Observer.h"

// The hub for GameData.
class SpaceObserver : public Observer<SpaceObserver, GameData> {
  KG_COMPONENT(SpaceObserver)
};
