#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace Engine::Audio {

AudioClip::AudioClip(int frequency, int channels, std::vector<int16_t> samples)
    : _frequency(frequency), _channels(channels), _samples(std::move(samples)) {
    if (frequency <= 0 || channels <= 0) throw std::invalid_argument("an audio clip needs a positive rate and channel count");
    // A partial frame at the end cannot be played on every channel: it is dropped.
    _samples.resize(_samples.size() - _samples.size() % static_cast<size_t>(channels));
}

} // namespace Engine::Audio
