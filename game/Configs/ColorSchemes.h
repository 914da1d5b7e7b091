#pragma once
#include "engine/EnumInfo.h"

#include <cstdint>

namespace Corvane::Tessaroid::Configs {

// The named looks of the play scene.
enum class ColorSchemes : int32_t { ColorScheme1 = 0, ColorScheme2 = 1, ColorScheme3 = 2 };

} // namespace Corvane::Tessaroid::Configs

TESSAROID_ENUM(Corvane::Tessaroid::Configs::ColorSchemes, ColorScheme1, ColorScheme2, ColorScheme3)
