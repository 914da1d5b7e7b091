#pragma once
#include "engine/assets/Asset.h"

#include <cstdint>
#include <vector>

namespace Engine::Audio {

// Decoded sound: interleaved signed 16-bit samples at a fixed rate. Loaded from a WAV file under the
// assets folder ("sounds/button_click.wav"); backends convert it to their device format themselves,
// so the clip stays the same whatever device plays it.
class AudioClip final : public Asset {
public:
    // `samples` holds SampleFrames() * channels values, channel by channel within each frame.
    AudioClip(int frequency, int channels, std::vector<int16_t> samples);

    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    int SampleFrames() const { return static_cast<int>(_samples.size()) / _channels; }
    // Seconds of sound.
    float Length() const { return static_cast<float>(SampleFrames()) / static_cast<float>(_frequency); }
    const std::vector<int16_t>& Samples() const { return _samples; }

private:
    int _frequency;
    int _channels;
    std::vector<int16_t> _samples;
};

} // namespace Engine::Audio
