#pragma once
// The stress round both stress benchmarks measure: the main scene with the stress level in it, the
// built-in player steering, and the spawners pouring until enough cubes live.
#include "engine/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataTemplate.h"
#include "engine/assets/SceneAssets.h"
#include "engine/physics/PhysicsSettings.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MGame.h"
#include "game/Autoplay/AutoPlayer.h"
#include "game/Core/CubeSpawner.h"

#include <cstdio>

namespace Bench {

inline int LiveCubes(Engine::GameObject& level) {
    int cubes = 0;
    for (auto* spawner : level.GetComponentsInChildren<Corvane::Tessaroid::Core::CubeSpawner>()) cubes += spawner->SpawnedCubes.Count();
    return cubes;
}

struct StressRound {
    Engine::GameObject* Level = nullptr; // null when the scene or the level could not be set up
    int WarmupFrames = 0;                // frames run until the level was full
};

// Loads the main scene on `runtime`, puts the stress level and the built-in player in it, launches
// the round and runs frames until at least 600 cubes live (at most 3,000 frames, or until a quit).
inline StressRound StartStressRound(Engine::Runtime& runtime) {
    StressRound round;
    Engine::SceneAssets::Install();
    if (auto physics = Engine::AssetDatabase::Load<Engine::PhysicsSettings>("settings/PhysicsSettings.json"))
        Engine::PhysicsSettings::SetCurrent(physics);
    Engine::SceneManager::LoadSceneAsync("MainScene");
    runtime.RunFrame();
    runtime.RunFrame();

    auto stress = Engine::AssetDatabase::Load<Engine::DataTemplate>("templates/levels/stress.json");
    auto* game = Ferrokit::Core::ManagersCore::Managers::Resolve<Corvane::Tessaroid::AppManagers::MGame>();
    if (!stress || !game) {
        std::fprintf(stderr, "The stress level or the round controller is missing.\n");
        return round;
    }
    round.Level = Engine::Object::Instantiate(*stress, Engine::Vector3(0.0f), Engine::Math::Identity());
    Engine::GameObject::Create("Player")->AddComponent<Corvane::Tessaroid::Autoplay::AutoPlayer>();
    runtime.RunFrame();
    game->LaunchRound().Forget();

    // Fill the level first: the batches of every spawner have to be out.
    while (LiveCubes(*round.Level) < 600 && round.WarmupFrames < 3000 && !runtime.QuitRequested()) {
        runtime.RunFrame();
        ++round.WarmupFrames;
    }
    return round;
}

} // namespace Bench
