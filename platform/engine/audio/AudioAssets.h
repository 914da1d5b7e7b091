#pragma once

namespace Engine::Audio {

// Plugs WAV files into the asset database: a ".wav" path gives an AudioClip, and a file that cannot
// be read is reported by its path with what was expected.
class AudioAssets {
public:
    static void Install();
};

} // namespace Engine::Audio
