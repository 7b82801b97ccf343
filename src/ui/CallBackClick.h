#pragma once
// The click callback of a pressable element: an action with no arguments and no result. An
// element holds at most one; an empty one means none is set.
#include <functional>

using CallBackClick = std::function<void()>;
