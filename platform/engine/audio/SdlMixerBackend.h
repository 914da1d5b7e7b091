#pragma once
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Engine::Audio {

// Plays through SDL_mixer on the default audio device. Each source owns one mixer channel for its
// main clip, taken on its first Play; one-shots take any free channel (more are allocated when all
// are busy) and remember their source, so Pause, Stop, volume and mute reach them too. A clip is
// converted to the device format once and kept until the backend closes.
class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the device; null, with the reason in `problem`, when there is none to open.
    static std::unique_ptr<SdlMixerBackend> Open(std::string* problem);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void Play(const AudioSourceState& source) override;
    void PlayOneShot(const AudioSourceState& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) override;
    void Pause(const AudioSourceState& source) override;
    void UnPause(const AudioSourceState& source) override;
    void Stop(const AudioSourceState& source) override;
    void Configure(const AudioSourceState& source) override;
    bool IsPlaying(const AudioSourceState& source) const override;
    void Release(const AudioSourceState& source) override;
    void PauseOutput() override;
    void ResumeOutput() override;

    // Mixer channels allocated now (grows with overlapping one-shots).
    int ChannelCount() const { return static_cast<int>(_channels.size()); }
    // Channels busy with this source: its main clip and its one-shots still sounding (or paused).
    int ChannelsPlayingFor(int sourceId) const;

private:
    struct Channel {
        int Owner = 0;      // source id; 0: free
        bool Main = false;  // held by its owner for the main clip
        float Scale = 1.0f; // a one-shot's volume scale
    };
    struct Chunk {
        std::shared_ptr<AudioClip> Clip; // keeps the key alive
        std::vector<uint8_t> Data;       // device-format samples the chunk points into
        Mix_Chunk* Mix = nullptr;
    };

    SdlMixerBackend(int frequency, uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int MainChannel(int sourceId, bool create);
    int FreeChannel();
    void ApplyVolume(int channel, const AudioSourceState& source);
    template <class F> void ForEachChannelOf(int sourceId, F&& action);

    int _deviceFrequency;
    uint16_t _deviceFormat;
    int _deviceChannels;
    std::vector<Channel> _channels;
    std::map<const AudioClip*, Chunk> _chunks;
    // The channels PauseOutput paused, which ResumeOutput resumes (a source's own pause stays).
    std::vector<int> _pausedByOutput;
    bool _outputPaused = false;
};

} // namespace Engine::Audio
