#pragma once
#include "engine/EnumInfo.h"

#include <cstdint>

namespace Corvane::Tessaroid::Configs {

// When the colour scheme changes during play.
//   RandomEveryLevel:            another random scheme at every level load;
//   RandomEveryXCompletedLevels: another random scheme at the level load after every Interval won rounds;
//   ChangeWithLevelProgression:  scheme (Level / Interval) mod N, so Interval levels in a row share one;
//   ChooseByLevel:               the scheme each level names for itself.
enum class ColorSchemeChangeLogic : int32_t {
    RandomEveryLevel = 0,
    RandomEveryXCompletedLevels = 1,
    ChangeWithLevelProgression = 2,
    ChooseByLevel = 3,
};

} // namespace Corvane::Tessaroid::Configs

TESSAROID_ENUM(Corvane::Tessaroid::Configs::ColorSchemeChangeLogic, RandomEveryLevel, RandomEveryXCompletedLevels,
               ChangeWithLevelProgression, ChooseByLevel)
