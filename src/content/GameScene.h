#pragma once
#include "content/Scenes.h"
