#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine::Audio {

// The clip read from a WAV file, or why there is none.
struct WavReadResult {
    std::shared_ptr<AudioClip> Clip;
    std::string Error; // what was expected, when Clip is null

    explicit operator bool() const { return Clip != nullptr; }
};

// Reads RIFF WAVE files of uncompressed PCM: 8-bit unsigned or 16-bit signed samples, one or two
// channels (the plain format tag or its extensible form). Chunks it does not need are skipped.
class WavReader {
public:
    static WavReadResult Read(std::span<const uint8_t> bytes);
    static WavReadResult ReadFile(const std::string& path);
};

} // namespace Engine::Audio
