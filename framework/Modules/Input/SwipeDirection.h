#pragma once
#include "engine/EnumInfo.h"

#include <cstdint>

namespace Ferrokit::Modules::Input {

// The direction in which the pointer last moved along one axis of a drag. "Up" is increasing y
// (pointer positions have their origin at the bottom-left corner).
enum class SwipeDirection : int32_t { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };

} // namespace Ferrokit::Modules::Input

TESSAROID_ENUM(Ferrokit::Modules::Input::SwipeDirection, None, Right, Left, Up, Down)
