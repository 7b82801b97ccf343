#include "frame/SpaceObserver.h"

// Compiled once here, so a fault in the hub shows in this file rather than at every user.
template class Observer<SpaceObserver, GameData>;
