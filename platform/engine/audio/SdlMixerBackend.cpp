/*
 * Plays sources through SDL_mixer channels. A clip is converted once to the device's format by
 * ChunkFor and cached; Play and PlayOneShot then pick a channel, note its owner in _channels, set
 * its volume and start the chunk. The index in _channels is the mixer's channel number, so both
 * must grow together. A source keeps one main channel until Release, while one-shot channels can
 * be reused as soon as they end. Pause, Stop and Configure find a source's sounds by scanning for
 * its id.
 */
#include "engine/audio/SdlMixerBackend.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine::Audio {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024; // about 23 ms of latency at 44.1 kHz
constexpr int kInitialChannels = 8;
} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* problem) {
    auto fail = [&](const char* what) -> std::unique_ptr<SdlMixerBackend> {
        if (problem) *problem = std::string(what) + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio could not start: ");
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        // The message is built before the subsystem quits, while SDL still holds the error of the
        // failed open.
        auto result = fail("the audio device could not open: ");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another rate or layout than requested; ChunkFor converts to the values
    // read here.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(frequency, format, channels));
}

SdlMixerBackend::SdlMixerBackend(int frequency, uint16_t format, int channels)
    : _deviceFrequency(frequency), _deviceFormat(format), _deviceChannels(channels) {
    // Sized by what the mixer really allocated, not by what was asked for.
    _channels.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels stop first because they read from the chunks freed next. The mixer then closes
    // before the audio subsystem it runs on, which balances the init in Open.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : _chunks) Mix_FreeChunk(chunk.Mix);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk or builds it. A failure is logged and caches nothing, so the next play
// of the clip tries again.
Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    if (auto found = _chunks.find(clip.get()); found != _chunks.end()) return found->second.Mix;
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->Frequency(), _deviceFormat,
                          static_cast<Uint8>(_deviceChannels), _deviceFrequency) < 0) {
        Debug::LogError(std::string("[Audio]: cannot convert ") + clip->Name() + " for the device: " + SDL_GetError());
        return nullptr;
    }
    const size_t bytes = clip->Samples().size() * sizeof(int16_t);
    Chunk chunk;
    chunk.Clip = clip;
    // SDL converts in place, so the buffer must hold the largest intermediate result: 1000 samples
    // are 2000 bytes, and with a len_mult of 2 the buffer gets 4000.
    chunk.Data.resize(bytes * static_cast<size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(chunk.Data.data(), clip->Samples().data(), bytes);
    convert.buf = chunk.Data.data();
    convert.len = static_cast<int>(bytes);
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        Debug::LogError(std::string("[Audio]: cannot convert ") + clip->Name() + " for the device: " + SDL_GetError());
        return nullptr;
    }
    // Cut to the converted size, or the leftover bytes would be played as sound. This comes before
    // the mixer is given the pointer and length.
    chunk.Data.resize(convert.needed ? static_cast<size_t>(convert.len_cvt) : bytes);
    // The chunk borrows the buffer, which lives as long as the chunk in this cache.
    chunk.Mix = Mix_QuickLoad_RAW(chunk.Data.data(), static_cast<Uint32>(chunk.Data.size()));
    if (!chunk.Mix) {
        Debug::LogError(std::string("[Audio]: cannot load ") + clip->Name() + ": " + Mix_GetError());
        return nullptr;
    }
    // The move into the cache must leave the data buffer where it is, since the mixer chunk
    // already points into it.
    return _chunks.emplace(clip.get(), std::move(chunk)).first->second.Mix;
}

// Finds the source's reserved channel, or with `create` reserves a free one. Gives -1 when there
// is none.
int SdlMixerBackend::MainChannel(int sourceId, bool create) {
    for (size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].Owner == sourceId && _channels[i].Main) return static_cast<int>(i);
    if (!create) return -1;
    int channel = FreeChannel();
    if (channel >= 0) _channels[static_cast<size_t>(channel)] = Channel{sourceId, true, 1.0f};
    return channel;
}

int SdlMixerBackend::FreeChannel() {
    // A main channel is passed over even when silent, since its source still owns it. A paused
    // one-shot counts as playing for the mixer and is not taken either.
    for (size_t i = 0; i < _channels.size(); ++i)
        if (!_channels[i].Main && !Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    const int first = static_cast<int>(_channels.size());
    // When all are taken the count doubles: 8 become 16, and channel 8, the first new one, is
    // returned.
    const int allocated = Mix_AllocateChannels(first * 2);
    if (allocated <= first) return -1;
    _channels.resize(static_cast<size_t>(allocated));
    return first;
}

void SdlMixerBackend::ApplyVolume(int channel, const AudioSourceState& source) {
    const float scale = _channels[static_cast<size_t>(channel)].Scale;
    // The product is clamped, so volume 0.5 with scale 3 gives 1, the mixer's maximum, and volume
    // 0.5 with scale 0.5 gives a quarter of it.
    const float volume = source.Mute ? 0.0f : std::clamp(source.Volume * scale, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

template <class F> void SdlMixerBackend::ForEachChannelOf(int sourceId, F&& action) {
    for (size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].Owner == sourceId) action(static_cast<int>(i));
}

void SdlMixerBackend::Play(const AudioSourceState& source) {
    if (!source.Clip) return;
    Mix_Chunk* chunk = ChunkFor(source.Clip);
    if (!chunk) return;
    const int channel = MainChannel(source.SourceId, true);
    if (channel < 0) return;
    // Set before starting, as a mixer channel keeps the volume of whatever it played last.
    ApplyVolume(channel, source);
    // Starting on the source's own channel replaces a clip still playing there, so a restart never
    // overlaps itself. A count of -1 loops without end, 0 plays once.
    Mix_PlayChannel(channel, chunk, source.Loop ? -1 : 0);
}

void SdlMixerBackend::PlayOneShot(const AudioSourceState& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int channel = FreeChannel();
    if (channel < 0) return; // every channel busy and no memory for more: the one-shot is dropped
    // Recorded before ApplyVolume, which reads the scale from this entry.
    _channels[static_cast<size_t>(channel)] = Channel{source.SourceId, false, volumeScale};
    ApplyVolume(channel, source);
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlMixerBackend::Pause(const AudioSourceState& source) {
    ForEachChannelOf(source.SourceId, [](int channel) { Mix_Pause(channel); });
}

void SdlMixerBackend::UnPause(const AudioSourceState& source) {
    ForEachChannelOf(source.SourceId, [](int channel) { Mix_Resume(channel); });
}

void SdlMixerBackend::Stop(const AudioSourceState& source) {
    // Ownership stays: the main channel remains reserved for the next Play.
    ForEachChannelOf(source.SourceId, [](int channel) { Mix_HaltChannel(channel); });
}

void SdlMixerBackend::Configure(const AudioSourceState& source) {
    // A playing loop cannot change its count in SDL_mixer: the loop flag takes effect at the next Play.
    ForEachChannelOf(source.SourceId, [&](int channel) { ApplyVolume(channel, source); });
}

bool SdlMixerBackend::IsPlaying(const AudioSourceState& source) const {
    for (size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].Owner == source.SourceId && _channels[i].Main) {
            const int channel = static_cast<int>(i);
            return Mix_Playing(channel) && !Mix_Paused(channel);
        }
    return false;
}

void SdlMixerBackend::Release(const AudioSourceState& source) {
    ForEachChannelOf(source.SourceId, [&](int channel) {
        Mix_HaltChannel(channel);
        _channels[static_cast<size_t>(channel)] = Channel{};
    });
}

void SdlMixerBackend::PauseOutput() {
    // A second pass would clear the list and find nothing sounding, leaving ResumeOutput with no
    // channels to wake.
    if (_outputPaused) return;
    _outputPaused = true;
    _pausedByOutput.clear();
    for (size_t i = 0; i < _channels.size(); ++i) {
        const int channel = static_cast<int>(i);
        // Channels a source had already paused are left off the list, so ResumeOutput does not
        // start them.
        if (Mix_Playing(channel) && !Mix_Paused(channel)) {
            Mix_Pause(channel);
            _pausedByOutput.push_back(channel);
        }
    }
}

void SdlMixerBackend::ResumeOutput() {
    if (!_outputPaused) return;
    _outputPaused = false;
    for (int channel : _pausedByOutput) Mix_Resume(channel);
    _pausedByOutput.clear();
}

int SdlMixerBackend::ChannelsPlayingFor(int sourceId) const {
    int count = 0;
    // The mixer is asked as well, because a finished one-shot's channel keeps its owner until it
    // is reused or released.
    for (size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].Owner == sourceId && Mix_Playing(static_cast<int>(i))) ++count;
    return count;
}

} // namespace Engine::Audio
