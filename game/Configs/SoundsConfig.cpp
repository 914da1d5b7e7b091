/*
 * Clamps the volumes of both audio dictionaries in place and reports each dictionary that had to
 * change, as its field name, its rewritten JSON and the reason.
 */
#include "game/Configs/SoundsConfig.h"
#include "game/Configs/EnumDictionaryCodec.h"
#include "engine/assets/AssetCodecs.h"

#include <algorithm>

namespace Corvane::Tessaroid::Configs {

namespace {

// Clamps the volumes of one dictionary; true when any changed.
template <class Dictionary> bool ClampVolumes(Dictionary& dictionary) {
    bool changed = false;
    for (auto& [type, parameters] : dictionary.Entries()) {
        const float clamped = std::clamp(parameters.Volume, 0.0f, 1.0f);
        // The comparison must come before the assignment below, which would make both values
        // equal. A volume of 1.5 becomes 1 and sets the flag.
        changed = changed || clamped != parameters.Volume;
        parameters.Volume = clamped;
    }
    return changed;
}

} // namespace

std::vector<Engine::DataAsset::Correction> SoundsConfig::Validate() {
    std::vector<Correction> changes;
    if (ClampVolumes(Music)) changes.push_back({"Music", Engine::JsonCodec<MusicDictionary>::Write(Music), "volumes lie between 0 and 1"});
    if (ClampVolumes(Sounds)) changes.push_back({"Sounds", Engine::JsonCodec<SoundsDictionary>::Write(Sounds), "volumes lie between 0 and 1"});
    return changes;
}

} // namespace Corvane::Tessaroid::Configs
