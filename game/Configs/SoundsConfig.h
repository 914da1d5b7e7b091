#pragma once
#include "engine/SerializedField.h"
#include "engine/assets/DataAsset.h"
#include "game/Configs/MusicDictionary.h"
#include "game/Configs/SoundsDictionary.h"

#include <tuple>
#include <vector>

namespace Corvane::Tessaroid::Configs {

// What each music and sound type plays, and how loud.
class SoundsConfig final : public Engine::DataAsset {
public:
    MusicDictionary Music;
    SoundsDictionary Sounds;

    // Brings every volume into 0..1.
    std::vector<Correction> Validate() override;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("Music", &SoundsConfig::Music), MakeField("Sounds", &SoundsConfig::Sounds)};
    }
};

} // namespace Corvane::Tessaroid::Configs
