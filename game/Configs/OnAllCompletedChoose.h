#pragma once
#include "engine/EnumInfo.h"

namespace Corvane::Tessaroid::Configs {

// How a level is chosen once the saved level index has run past the end of the level list.
enum class OnAllCompletedChoose : int {
    RandomFromAll = 0,
    LoopAll = 1,
    RandomFromInterval = 2,
    LoopInterval = 3,
};

} // namespace Corvane::Tessaroid::Configs

TESSAROID_ENUM(Corvane::Tessaroid::Configs::OnAllCompletedChoose, RandomFromAll, LoopAll, RandomFromInterval, LoopInterval)
