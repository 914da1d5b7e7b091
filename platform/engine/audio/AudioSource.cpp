/*
 * Turns what a scene object is told into calls on the current audio backend. The component holds
 * only the clip and its settings; each call sends a fresh State() snapshot, and whether the clip
 * is playing is asked of the backend. While the source is inactive the setters just store, and the
 * values reach the backend with a later call. Disabling stops the sound, destroying releases what
 * the backend holds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace Engine::Audio {

AudioSourceState AudioSource::State() const {
    // Filled by position: mute comes before loop, and as both are bool a swap would still compile.
    return AudioSourceState{GetInstanceID(), GetGameObject().Name(), _clip, _volume, _mute, _loop};
}

bool AudioSource::CanPlay() const {
    if (IsActiveAndEnabled()) return true;
    Debug::LogWarning("[AudioSource]: cannot play a disabled audio source", &GetGameObject());
    return false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    // Stops before the swap, so the state sent still carries the old clip.
    if (IsActiveAndEnabled() && IsPlaying()) AudioSystem::Backend().Stop(State());
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // Clamped before comparing: 1.5 on a source already at 1 becomes 1 and sends nothing.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == _volume) return;
    _volume = volume;
    if (IsActiveAndEnabled()) AudioSystem::Backend().Configure(State());
}

void AudioSource::SetLoop(bool loop) {
    if (loop == _loop) return;
    _loop = loop;
    if (IsActiveAndEnabled()) AudioSystem::Backend().Configure(State());
}

void AudioSource::SetMute(bool mute) {
    if (mute == _mute) return;
    _mute = mute;
    if (IsActiveAndEnabled()) AudioSystem::Backend().Configure(State());
}

void AudioSource::Play() {
    if (!CanPlay() || !_clip) return;
    AudioSystem::Backend().Play(State());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("[AudioSource]: PlayOneShot was called without an audio clip", &GetGameObject());
        return;
    }
    if (!CanPlay()) return;
    AudioSystem::Backend().PlayOneShot(State(), clip, std::max(volumeScale, 0.0f));
}

void AudioSource::Pause() {
    if (IsActiveAndEnabled()) AudioSystem::Backend().Pause(State());
}

void AudioSource::UnPause() {
    if (IsActiveAndEnabled()) AudioSystem::Backend().UnPause(State());
}

void AudioSource::Stop() {
    if (IsActiveAndEnabled()) AudioSystem::Backend().Stop(State());
}

bool AudioSource::IsPlaying() const { return IsActiveAndEnabled() && AudioSystem::Backend().IsPlaying(State()); }

void AudioSource::OnEnable() {
    // Values set in data bypass the setters.
    _volume = std::clamp(_volume, 0.0f, 1.0f);
    if (_playOnAwake && _clip) Play();
}

// Calls the backend directly, because Stop() does nothing unless the source is active and enabled.
void AudioSource::OnDisable() { AudioSystem::Backend().Stop(State()); }

void AudioSource::OnDestroy() { AudioSystem::Backend().Release(State()); }

} // namespace Engine::Audio
