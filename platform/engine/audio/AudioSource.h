#pragma once
#include "engine/Behaviour.h"
#include "engine/SerializedField.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <tuple>

namespace Engine::Audio {

// A sound player on a scene object: one main clip (music, a looped ambience) and any number of
// overlapping one-shots on top, all at the source's volume and silenced together by its mute.
// It plays through the engine's audio backend (see AudioSystem).
class AudioSource final : public Behaviour {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A different clip stops the one playing; the new one starts with the next Play.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return _volume; }
    // Clamped to 0..1; sounds already playing follow at once.
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    // Muted sources go on playing silently, so unmuting resumes where the sound has got to.
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    // Plays the clip each time the source becomes enabled and active.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Starts the clip from its beginning, also when it was playing or paused. Needs an active source.
    void Play();
    // Plays `clip` once over whatever the source plays, at Volume() * volumeScale. Needs an active source.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Pause holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // The clip is sounding (or playing muted): not paused, stopped or past its end.
    bool IsPlaying() const;

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("clip", &AudioSource::_clip), MakeField("volume", &AudioSource::_volume),
                          MakeField("loop", &AudioSource::_loop), MakeField("mute", &AudioSource::_mute),
                          MakeField("playOnAwake", &AudioSource::_playOnAwake)};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSourceState State() const;
    // Logs and refuses when the source cannot play now.
    bool CanPlay() const;

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
};

} // namespace Engine::Audio
