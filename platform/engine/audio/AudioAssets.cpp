/*
 * Registers the loader for ".wav" paths: WavReader decodes the file, and a failed read becomes one
 * problem in the load context and a null asset.
 */
#include "engine/audio/AudioAssets.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/WavReader.h"

namespace Engine::Audio {

void AudioAssets::Install() {
    AssetDatabase::RegisterLoader(".wav", [](const std::string&, const std::filesystem::path& file, LoadContext& context) -> std::shared_ptr<Asset> {
        WavReadResult read = WavReader::ReadFile(file.string());
        if (!read) {
            context.AddProblem("", "a playable WAV file (" + read.Error + ")");
            return nullptr;
        }
        return read.Clip;
    });
}

} // namespace Engine::Audio
