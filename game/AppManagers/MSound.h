#pragma once
#include "game/Services/Sound.h"
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "game/Configs/AudioClipParameters.h"
#include "game/Configs/MusicTypes.h"
#include "game/Configs/SoundTypes.h"
#include "game/Configs/SoundsConfig.h"
#include "rx/ReactiveProperty.h"

#include <memory>
#include <tuple>

namespace Corvane::Tessaroid::AppManagers {

// Plays one-shot sounds and the looped music through two audio sources, following the player's
// sound setting, and clicks on every UI button by itself.
class MSound : public Ferrokit::Core::ManagersCore::Manager<MSound>, public Services::ISoundPlayer {
public:
    // Names this type to the Services::Sound facade, which lies below the managers and so cannot.
    MSound();
    // Both follow the saved sound setting once it arrives; until then everything is silent.
    Rx::ReactiveProperty<bool> SoundEnabled{false};
    Rx::ReactiveProperty<bool> MusicEnabled{false};

    void PlaySound(Configs::SoundTypes type) override;
    void PlaySound(const Configs::AudioClipParameters& parameters);
    void PlaySound(const std::shared_ptr<Engine::Audio::AudioClip>& clip, float volume);
    // Puts the clip on the music source (taking the volume only when the clip changes) and, when
    // music is on, starts it from the beginning, also when it is already playing.
    void PlayMusic(Configs::MusicTypes type) override;
    void PlayMusic(const Configs::AudioClipParameters& parameters);
    void PauseMusic() override;
    void ResumeMusic() override;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("_soundsConfig", &MSound::_soundsConfig), MakeField("_musicSource", &MSound::_musicSource),
                          MakeField("_soundSource", &MSound::_soundSource)};
    }

protected:
    Async::Task<void> ManagerInitialization() override;

private:
    std::shared_ptr<Configs::SoundsConfig> _soundsConfig;
    Engine::Ref<Engine::Audio::AudioSource> _musicSource;
    Engine::Ref<Engine::Audio::AudioSource> _soundSource;
};

} // namespace Corvane::Tessaroid::AppManagers
