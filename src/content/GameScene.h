#pragma once
#include "content/Scenes.h"

namespace kg {
class GameObject;
}

namespace content {

// The "GameData" object with the table components, filled with the built-in tables; for the
// game scene and for test scenes that need the tables.
kg::GameObject* BuildTables(kg::Scene& s);

}  // namespace content
