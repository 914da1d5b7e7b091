/*
 * Holds the data asset that maps vibration types to their pulse settings, and offers that
 * dictionary to the data loader through its list of serialized fields.
 */
#pragma once
#include "engine/SerializedField.h"
#include "engine/assets/DataAsset.h"
#include "game/Configs/VibrationsDictionary.h"

#include <tuple>

namespace Corvane::Tessaroid::Configs {

// How each vibration type feels.
class VibrationsConfig final : public Engine::DataAsset {
public:
    VibrationsDictionary Vibrations;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("Vibrations", &VibrationsConfig::Vibrations)};
    }
};

} // namespace Corvane::Tessaroid::Configs
