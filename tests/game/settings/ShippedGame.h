#pragma once
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAssets.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/haptics/HapticsRecorder.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/UIM.h"
#include "game/AppCore/AppCore.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/Autoplay/AutoPlayer.h"
#include "game/GameTypes.h"
#include "game/UI/UIPSettings.h"
#include "game/UI/UIWMain.h"
#include "game/UI/UIWRoundEnd.h"
#include "support/HeadlessFixture.h"

#include <functional>
#include <string>

namespace ShippedTesting {

// The game as it ships: its assets folder, the loading scene first, the built-in player steering
// the bucket. The test itself taps the screens' buttons, as a finger would.
class ShippedGame : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        LoadGame();
    }
    // The game from its first scene, in the running engine.
    void LoadGame() {
        Engine::AssetDatabase::SetRoot(TESSAROID_ASSETS_DIR);
        Corvane::Tessaroid::RegisterGameTypes();
        Engine::SceneAssets::Install();
        if (auto physics = Engine::AssetDatabase::Load<Engine::PhysicsSettings>("settings/PhysicsSettings.json"))
            Engine::PhysicsSettings::SetCurrent(physics);
        Engine::SceneManager::LoadSceneAsync("LoadingScene");
        Engine::GameObject* player = Engine::GameObject::Create("Autoplay");
        Engine::Object::DontDestroyOnLoad(player);
        player->AddComponent<Corvane::Tessaroid::Autoplay::AutoPlayer>();
    }
    void TearDown() override {
        StopEngine();
        Engine::AssetDatabase::ClearCache();
        Engine::AssetDatabase::SetRoot("assets");
    }

    static bool Shown(const Engine::Component* component) { return component && component->GetGameObject().ActiveInHierarchy(); }

    // Steps frames until `done` holds, at most `seconds` of game time; false when it never did.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

    bool WaitForMenu() {
        using Ferrokit::Core::UI::UIM;
        return StepUntil(
            [] {
                if (!Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>()) return false;
                auto* menu = UIM::ResolveUIEntity<Corvane::Tessaroid::UI::UIWMain>();
                auto* settings = UIM::ResolveUIEntity<Corvane::Tessaroid::UI::UIPSettings>();
                // Shown, and the start-up fade over it has gone.
                return Corvane::Tessaroid::AppCore::AppCore::AppInitialized().Value() && Shown(menu) && Shown(settings) &&
                       Engine::UI::EventSystem::RaycastTop(CentreOf(*menu->PlayButton())) ==
                           menu->PlayButton()->GetComponent<Engine::UI::Image>();
            },
            60.0);
    }

    static Engine::Vector2 CentreOf(const Engine::Component& element) {
        const Engine::Rect area = element.GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        return {area.X + area.Width * 0.5f, area.Y + area.Height * 0.5f};
    }
    // A tap on the button's centre, and a moment to look.
    void TapOn(const Engine::Component* button) {
        ASSERT_TRUE(Shown(button));
        Tap(CentreOf(*button));
        StepFrames(20);
    }

    static Engine::Audio::AudioRecorder& Audio() { return *Engine::Audio::AudioSystem::Recorder(); }
    static Engine::HapticsRecorder& Haptics() { return *Engine::HapticsSystem::Recorder(); }
    // Calls that make a source sound.
    static int Plays() {
        int plays = 0;
        for (const auto& call : Audio().Calls())
            if (call.Action == Engine::Audio::AudioAction::Play || call.Action == Engine::Audio::AudioAction::PlayOneShot ||
                call.Action == Engine::Audio::AudioAction::UnPause)
                ++plays;
        return plays;
    }
};

} // namespace ShippedTesting
