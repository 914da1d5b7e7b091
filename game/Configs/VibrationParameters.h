#pragma once
#include "engine/SerializedField.h"
#include "engine/haptics/HapticTypes.h"

#include <cstdint>
#include <tuple>

namespace Corvane::Tessaroid::Configs {

// How one vibration feels: a custom pulse (Duration, Strength), or otherwise the short preset pulse.
// HapticType is kept with each entry for presets that would play per kind; playback does not use it.
struct VibrationParameters {
    Engine::HapticTypes HapticType = Engine::HapticTypes::Selection;
    bool UseCustom = false;
    int32_t Duration = 0; // milliseconds
    int32_t Strength = 0; // amplitude as the device's vibrator takes it

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("HapticType", &VibrationParameters::HapticType),
                          MakeField("UseCustom", &VibrationParameters::UseCustom),
                          MakeField("Duration", &VibrationParameters::Duration),
                          MakeField("Strength", &VibrationParameters::Strength)};
    }
};

} // namespace Corvane::Tessaroid::Configs
