#pragma once
#include "engine/EnumInfo.h"
#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::Audio {

// PauseOutput and ResumeOutput concern no source: their calls have source id 0.
enum class AudioAction { Play, PlayOneShot, Pause, UnPause, Stop, Configure, Release, PauseOutput, ResumeOutput };

} // namespace Engine::Audio

TESSAROID_ENUM(Engine::Audio::AudioAction, Play, PlayOneShot, Pause, UnPause, Stop, Configure, Release, PauseOutput, ResumeOutput)

namespace Engine::Audio {

// The backend of headless runs: plays nothing and records every call. It keeps the play state of
// each source on the real-time clock, so IsPlaying answers as a device would (a clip that is not
// looped ends after its length).
class AudioRecorder final : public AudioBackend {
public:
    struct Call {
        AudioAction Action;
        int SourceId;
        std::string SourceName;
        std::string ClipPath; // the clip's asset path, or its name when made in code; empty without a clip
        float Volume;         // for a one-shot: the source's volume times the scale
        bool Mute;
        bool Loop;
    };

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
    bool OutputPaused() const { return _outputPaused; }

    const std::vector<Call>& Calls() const { return _calls; }
    // The calls made for one source, in order.
    std::vector<Call> CallsOf(int sourceId) const;
    void Clear() { _calls.clear(); }

private:
    struct Playback {
        bool Started = false;
        bool Paused = false;
        double StartedAt = 0.0; // real time the clip would have started had it never paused
        double PausedAt = 0.0;
    };

    void Record(AudioAction action, const AudioSourceState& source, const AudioClip* clip, float volume);

    std::vector<Call> _calls;
    std::map<int, Playback> _playbacks;
    // While the output is paused no clip moves on: time stands at the pause.
    bool _outputPaused = false;
    double _outputPausedAt = 0.0;
    double PlayNow() const;
};

} // namespace Engine::Audio
