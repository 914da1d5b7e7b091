/*
 * Puts together the sound, vibration, data and UI managers for the feedback tests and reads back
 * what they made the engine do. SetUp fills the two configurations, which a test can still change
 * before it calls Build. Build saves the player's settings, creates the objects in a fixed order
 * and resolves the managers from the registry. The sound, vibration and UI builders switch their
 * object off, fill in its serialized fields and switch it on again, so the enabling code meets a
 * complete object. Afterwards tests look at the calls kept by the audio and haptics recorders.
 */
#pragma once
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/haptics/HapticsRecorder.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/UIConfig.h"
#include "framework/Core/UI/UIPanel.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MSound.h"
#include "game/AppManagers/MVibrations.h"
#include "game/Configs/SoundsConfig.h"
#include "game/Configs/VibrationsConfig.h"
#include "support/HeadlessFixture.h"
#include "support/SerializedFieldAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace FeedbackTesting {

namespace AM = Corvane::Tessaroid::AppManagers;
namespace Configs = Corvane::Tessaroid::Configs;
using Engine::Audio::AudioAction;
using Engine::Audio::AudioClip;
using Engine::Audio::AudioSource;
using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::UI::Manager::UIManager;
using Testing::SerializedField;

// A panel with one button, the way UI entities carry theirs.
class ClickPanel final : public Ferrokit::Core::UI::UIPanel {};

inline std::shared_ptr<AudioClip> Clip(const char* name, float seconds = 1.0f) {
    // A silent mono clip with 1000 samples a second, so the 10 second music clip holds 10000
    // samples.
    auto clip = std::make_shared<AudioClip>(1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000.0f)));
    clip->SetName(name);
    return clip;
}

// The player's saved switches.
struct Settings {
    bool Sound = true;
    bool Vibration = true;
};

// The feedback managers with the data manager, the UI manager and two audio sources, built as the
// main scene has them. The saved settings are set before the data manager reads them.
class FeedbackScene : public Testing::HeadlessFixture {
protected:
    // Build passes on the pointer and not a copy of the configuration, so a later change here
    // reaches the object that the manager was given.
    std::shared_ptr<Configs::SoundsConfig> Sounds = std::make_shared<Configs::SoundsConfig>();
    std::shared_ptr<Configs::VibrationsConfig> VibrationsConfig = std::make_shared<Configs::VibrationsConfig>();
    std::shared_ptr<AudioClip> ClickClip = Clip("click", 0.06f);
    std::shared_ptr<AudioClip> MusicClip = Clip("music", 10.0f);

    bool VibrationsLog = false; // the _enableLog of the MVibrations that Build makes

    // None of these pointers own their object. The three managers stay null until Build resolves
    // them, while the sources and Ui are set by BuildSound and BuildUi, which a test can also call
    // alone.
    AM::MData* Data = nullptr;
    AM::MSound* Sound = nullptr;
    AM::MVibrations* Vibrations = nullptr;
    AudioSource* MusicSource = nullptr;
    AudioSource* SoundSource = nullptr;
    UIManager* Ui = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        // The click and the music carry different numbers, 0.8 and 0.4, so a mix-up of the two
        // entries can be noticed.
        Sounds->Sounds.Set(Configs::SoundTypes::UIButtonClick, {ClickClip, 0.8f});
        Sounds->Music.Set(Configs::MusicTypes::DefaultMusic, {MusicClip, 0.4f});
        VibrationsConfig->Vibrations.Set(Configs::VibrationsTypes::UIButtonClick, {Engine::HapticTypes::Selection, false, 0, 0});
        VibrationsConfig->Vibrations.Set(Configs::VibrationsTypes::RoundWin, {Engine::HapticTypes::Success, true, 120, 180});
    }

    // Builds and registers everything; every manager is registered when this returns.
    void Build(Settings settings = {}) {
        Engine::PlayerPrefs::SetInt("SoundEnabled", settings.Sound ? 1 : 0);
        Engine::PlayerPrefs::SetInt("VibrationEnabled", settings.Vibration ? 1 : 0);
        Engine::GameObject::Create("MData")->AddComponent<AM::MData>();
        // The UI root comes first, as in the main scene: both managers find the UI manager registered.
        BuildUi();
        BuildSound(Sounds, true, true);
        BuildVibrations(VibrationsConfig, VibrationsLog);
        // Gives managers that do not register while being enabled a frame to do so.
        StepFrames(1);
        Data = Managers::Resolve<AM::MData>();
        Sound = Managers::Resolve<AM::MSound>();
        Vibrations = Managers::Resolve<AM::MVibrations>();
        // Checked with a throw, because a fatal gtest assertion would only leave Build and let the
        // test go on with null pointers. The UI manager is compared with Ui, so another registered
        // instance fails as well.
        for (auto [registered, name] : {std::pair<bool, const char*>{Data != nullptr, "MData"}, {Sound != nullptr, "MSound"},
                                        {Vibrations != nullptr, "MVibrations"}, {Managers::Resolve<UIManager>() == Ui, "UIManager"}})
            if (!registered) throw std::logic_error(std::string(name) + " did not register");
        // Drops whatever was recorded during the start, so tests count only what they cause
        // themselves.
        Recorder().Clear();
        Haptics().Clear();
    }

    // Both sources are created in any case; the two flags decide whether the manager gets them. A
    // test can thus leave a field unset and still ask the recorder about that source.
    void BuildSound(std::shared_ptr<Configs::SoundsConfig> config, bool withMusicSource, bool withSoundSource) {
        Engine::GameObject* object = Engine::GameObject::Create("MSound");
        object->SetActive(false);
        auto makeSource = [&](const char* name) {
            auto* source = Engine::GameObject::Create(name, &object->GetTransform())->AddComponent<AudioSource>();
            // Otherwise a source could start by itself on activation, and the recorder would show
            // a call that the manager never made.
            source->SetPlayOnAwake(false);
            return source;
        };
        MusicSource = makeSource("Music");
        SoundSource = makeSource("Sounds");
        auto* sound = object->AddComponent<AM::MSound>();
        SerializedField<std::shared_ptr<Configs::SoundsConfig>>(*sound, "_soundsConfig") = std::move(config);
        if (withMusicSource) SerializedField<Engine::Ref<AudioSource>>(*sound, "_musicSource") = MusicSource;
        if (withSoundSource) SerializedField<Engine::Ref<AudioSource>>(*sound, "_soundSource") = SoundSource;
        // Comes last, because enabling the manager is what makes it look at the fields set above.
        object->SetActive(true);
    }

    // Returns the component itself without asking the registry, so a test can also examine a
    // manager that refused to register, for instance for want of a configuration.
    AM::MVibrations* BuildVibrations(std::shared_ptr<Configs::VibrationsConfig> config, bool enableLog = false) {
        Engine::GameObject* object = Engine::GameObject::Create("MVibrations");
        object->SetActive(false);
        auto* vibrations = object->AddComponent<AM::MVibrations>();
        SerializedField<std::shared_ptr<Configs::VibrationsConfig>>(*vibrations, "_vibrationsConfig") = std::move(config);
        SerializedField<bool>(*vibrations, "_enableLog") = enableLog;
        object->SetActive(true);
        return vibrations;
    }

    void BuildUi() {
        Engine::GameObject* root = Engine::GameObject::Create("UI");
        root->SetActive(false);
        root->AddComponent<Engine::UI::Canvas>();
        root->AddComponent<Engine::UI::CanvasScaler>();
        Ui = root->AddComponent<UIManager>();
        // An empty configuration is enough here, but the field has to be filled before the root is
        // switched on.
        SerializedField<std::shared_ptr<Ferrokit::Core::UI::UIConfig>>(*Ui, "_uiConfig") =
            std::make_shared<Ferrokit::Core::UI::UIConfig>();
        root->SetActive(true);
    }

    // A panel object with a button under it; its buttons are bound to the UI manager once it is found.
    Engine::UI::Button* MakeButton() {
        Engine::GameObject* panel = Engine::GameObject::Create("Panel");
        // Held back until the button hangs below it, so the panel does not come alive without its
        // button.
        panel->SetActive(false);
        panel->AddComponent<ClickPanel>();
        auto* button = Engine::GameObject::Create("Button", &panel->GetTransform())->AddComponent<Engine::UI::Button>();
        panel->SetActive(true);
        // The binding may need a frame, so the button is returned only after one has passed; a
        // click before that could go unheard.
        StepFrames(1);
        return button;
    }

    Engine::Audio::AudioRecorder& Recorder() {
        auto* recorder = Engine::Audio::AudioSystem::Recorder();
        // Throwing here lets callers use the reference without a check of their own.
        if (!recorder) throw std::logic_error("headless engines record audio");
        return *recorder;
    }
    Engine::HapticsRecorder& Haptics() {
        auto* recorder = Engine::HapticsSystem::Recorder();
        if (!recorder) throw std::logic_error("headless engines record vibrations");
        return *recorder;
    }
    // The recorded actions of one source, in order.
    std::vector<AudioAction> ActionsOf(const AudioSource* source) {
        std::vector<AudioAction> actions;
        // Filtered by instance id, which keeps music and click sounds apart. The source is
        // dereferenced, so it must have been built already.
        for (const auto& call : Recorder().CallsOf(source->GetInstanceID())) actions.push_back(call.Action);
        return actions;
    }
    int CountOf(const AudioSource* source, AudioAction action) {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (AudioAction recorded : ActionsOf(source)) count += recorded == action;
        return count;
    }
};

} // namespace FeedbackTesting
