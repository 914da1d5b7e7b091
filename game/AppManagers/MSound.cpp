/*
 * Plays one-shot sounds and music through two audio sources, governed by flags that follow the
 * saved sound setting. Requests by type look up their clip and volume in the config and pass down
 * through the overloads to the source; a missing entry or clip is logged and dropped.
 * Initialisation checks the references, binds muting, then waits for the saved values and the UI
 * manager in turn, so button clicks make sounds only after both waits have ended.
 */
#include "game/AppManagers/MSound.h"

#include "game/Services/Sound.h"

#include "engine/EnumInfo.h"
#include "engine/Log.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"
#include "game/AppManagers/MData.h"

#include <fmt/format.h>

namespace Corvane::Tessaroid::AppManagers {

// Done in the constructor, so the service knows the manager's type before initialisation runs.
MSound::MSound() { Services::Sound::SetManagerType(typeid(MSound)); }

using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::Manager::UIManager;

void MSound::PlaySound(Configs::SoundTypes type) {
    const Configs::AudioClipParameters* parameters = _soundsConfig ? _soundsConfig->Sounds.Find(type) : nullptr;
    if (!parameters) {
        Engine::Debug::LogError(fmt::format("[SoundManager]: {0} sound is missing", Engine::EnumName(type)));
        return;
    }
    PlaySound(*parameters);
}

void MSound::PlaySound(const Configs::AudioClipParameters& parameters) {
    if (!parameters.Clip) {
        Engine::Debug::LogError("[SoundManager]: sound audio clip is missing");
        return;
    }
    PlaySound(parameters.Clip, parameters.Volume);
}

void MSound::PlaySound(const std::shared_ptr<Engine::Audio::AudioClip>& clip, float volume) {
    // Sound that is switched off is a normal state, so the request is dropped without a log entry.
    if (!SoundEnabled.Value() || !_soundSource) return;
    _soundSource->PlayOneShot(clip, volume);
}

void MSound::PlayMusic(Configs::MusicTypes type) {
    const Configs::AudioClipParameters* parameters = _soundsConfig ? _soundsConfig->Music.Find(type) : nullptr;
    if (!parameters) {
        Engine::Debug::LogError(fmt::format("[SoundManager]: {0} music is missing", Engine::EnumName(type)));
        return;
    }
    PlayMusic(*parameters);
}

void MSound::PlayMusic(const Configs::AudioClipParameters& parameters) {
    if (!parameters.Clip) {
        Engine::Debug::LogError("[SoundManager]: music audio clip is missing");
        return;
    }
    if (!_musicSource) return;
    // The source is set up only when the clip differs. Asking again for the clip it already holds
    // keeps the volume set the first time, even if the new parameters name another.
    if (parameters.Clip != _musicSource->Clip()) {
        _musicSource->SetClip(parameters.Clip);
        _musicSource->SetVolume(parameters.Volume);
        _musicSource->SetLoop(true);
    }
    if (MusicEnabled.Value()) _musicSource->Play();
}

void MSound::PauseMusic() {
    if (_musicSource) _musicSource->Pause();
}

void MSound::ResumeMusic() {
    if (_musicSource) _musicSource->UnPause();
}

Async::Task<void> MSound::ManagerInitialization() {
    // Every missing reference is reported before giving up.
    bool failed = false;
    if (!_soundsConfig) {
        Engine::Debug::LogError("[SoundManager]: SoundConfig is not stated");
        failed = true;
    }
    if (!_musicSource) {
        Engine::Debug::LogError("[SoundManager]: MusicSource is not stated");
        failed = true;
    }
    if (!_soundSource) {
        Engine::Debug::LogError("[SoundManager]: SoundSource is not stated");
        failed = true;
    }
    // Giving up here comes before any subscription, so a failed start leaves nothing bound.
    if (failed) {
        Engine::Debug::LogError("[SoundManager]: Couldn't initialize due to errors");
        AbortRegistration();
        co_return;
    }

    // SoundEnabled starts false, so both sources stay muted until the saved setting arrives.
    LifetimeDisposables.Add(SoundEnabled.Subscribe([this](bool enabled) {
        // One flag mutes both sources, music included. Muting also silences a one-shot that is
        // already playing, which the check in PlaySound cannot do.
        if (_musicSource) _musicSource->SetMute(!enabled);
        if (_soundSource) _soundSource->SetMute(!enabled);
    }));

    // The registry reports a manager that never comes; the sound then stays off.
    if (MData* data = co_await Managers::ResolveAsync<MData>()) {
        // The manager may have been disabled during the wait, so this is checked again before
        // subscribing.
        if (!IsActiveAndEnabled()) co_return;
        LifetimeDisposables.Add(data->SoundEnabled.Subscribe([this](bool enabled) {
            // A single saved setting drives both flags, and the subscription delivers its current
            // value at once, which lifts the initial mute if sound is on.
            SoundEnabled.SetValue(enabled);
            MusicEnabled.SetValue(enabled);
        }));
    }
    // Runs even when the saved values never came; clicks are then bound, but PlaySound drops them
    // while SoundEnabled is false.
    if (UIManager* ui = co_await Managers::ResolveAsync<UIManager>()) {
        if (!IsActiveAndEnabled()) co_return;
        LifetimeDisposables.Add(ui->UiButtonClicked.Subscribe([this](Rx::Unit) { PlaySound(Configs::SoundTypes::UIButtonClick); }));
    }
}

} // namespace Corvane::Tessaroid::AppManagers
