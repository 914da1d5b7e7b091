/*
 * Registers AudioSource as a component and installs the ".wav" loader, so data files can name
 * sources and their clips.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

void RegisterAudioTypes() {
    TypeRegistry::RegisterComponent<Audio::AudioSource>();
    Audio::AudioAssets::Install();
}

} // namespace Engine
