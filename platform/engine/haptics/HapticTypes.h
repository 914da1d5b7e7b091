#pragma once
#include "engine/EnumInfo.h"

#include <cstdint>

namespace Engine {

// The preset feedback kinds phones offer besides a plain vibration.
enum class HapticTypes : int32_t { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

} // namespace Engine

TESSAROID_ENUM(Engine::HapticTypes, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None)
