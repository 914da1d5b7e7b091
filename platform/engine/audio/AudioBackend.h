#pragma once
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace Engine::Audio {

// What a backend needs to know about a source when it acts on it. The source's instance id is its
// identity: a backend keeps whatever it holds per source (a device channel, a play position) under it.
struct AudioSourceState {
    int SourceId = 0;
    std::string SourceName; // the source's object, for records and messages
    std::shared_ptr<AudioClip> Clip;
    float Volume = 1.0f; // 0..1
    bool Mute = false;   // a muted source keeps playing, silently
    bool Loop = false;
};

// Plays audio for the sources of one engine. A source has one main clip (Play, Pause, UnPause, Stop,
// IsPlaying) and any number of overlapping one-shots on top; Pause and Stop act on both.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the source's clip from its beginning (the source has a clip).
    virtual void Play(const AudioSourceState& source) = 0;
    // Plays `clip` once over whatever the source plays, at the source's volume times `volumeScale`.
    virtual void PlayOneShot(const AudioSourceState& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) = 0;
    virtual void Pause(const AudioSourceState& source) = 0;
    virtual void UnPause(const AudioSourceState& source) = 0;
    virtual void Stop(const AudioSourceState& source) = 0;
    // Volume, mute or loop changed; sounds in flight follow the volume and mute at once.
    virtual void Configure(const AudioSourceState& source) = 0;
    // The main clip is playing: started, not paused, not stopped, not past its end.
    virtual bool IsPlaying(const AudioSourceState& source) const = 0;
    // The source is gone: everything it plays stops and what the backend held for it is freed.
    virtual void Release(const AudioSourceState& source) = 0;
    // The whole output falls silent (the app went to the background) and later goes on where it
    // was; what the sources were told meanwhile is kept. Pausing twice is pausing once.
    virtual void PauseOutput() = 0;
    virtual void ResumeOutput() = 0;
};

} // namespace Engine::Audio
