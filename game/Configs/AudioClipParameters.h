/*
 * Pairs an audio clip with its playback volume as a plain value; MusicDictionary holds one per
 * music type, and SerializedFields names the two members under which data files store them.
 */
#pragma once
#include "engine/SerializedField.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <tuple>

namespace Corvane::Tessaroid::Configs {

// A clip and the volume it plays at.
struct AudioClipParameters {
    // Null in a default-constructed value.
    std::shared_ptr<Engine::Audio::AudioClip> Clip;
    float Volume = 1.0f; // 0..1

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("Clip", &AudioClipParameters::Clip), MakeField("Volume", &AudioClipParameters::Volume)};
    }
};

} // namespace Corvane::Tessaroid::Configs
