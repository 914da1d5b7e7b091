#pragma once
#include "engine/EnumInfo.h"

#include <cstdint>

namespace Corvane::Tessaroid::Configs {

// The music of the game; the sounds config gives each its clip.
enum class MusicTypes : int32_t { DefaultMusic = 0 };

} // namespace Corvane::Tessaroid::Configs

TESSAROID_ENUM(Corvane::Tessaroid::Configs::MusicTypes, DefaultMusic)
