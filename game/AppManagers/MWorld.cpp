/*
 * Turns the saved level index into a level instance in the scene. Initialisation waits first for
 * the data manager, then for the config manager, because LoadLevel takes the index from one and
 * the level list from the other. Each load clears the old level, announces the reload, asks
 * GetLevel for a template and publishes the new instance. LevelLoaded is false throughout and
 * turns true only at the end, so a load that throws leaves it false.
 */
#include "game/AppManagers/MWorld.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ResettableStatic.h"
#include "engine/assets/DataTemplate.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/Configs/LevelsConfig.h"

#include <stdexcept>
#include <string>

namespace Corvane::Tessaroid::AppManagers {

using Ferrokit::Core::ManagersCore::Managers;

namespace {

// -1 means that no start level was requested; 0 is a valid request for the first level.
Engine::ResettableStatic<int> g_startLevel(-1);

std::string ReversedIntervalMessage(const Ferrokit::Utilities::Int2& interval) {
    return "the level interval (" + std::to_string(interval.x) + ", " + std::to_string(interval.y) + ") ends before it starts";
}

} // namespace

MWorld::MWorld() = default;
MWorld::~MWorld() = default;

Async::Task<void> MWorld::ManagerInitialization() {
    LevelLoaded.SetValue(false);
    _data = co_await Managers::ResolveAsync<MData>();
    // The request is used up only once it has reached the data manager, so a world initialised
    // later keeps the saved index.
    if (*g_startLevel >= 0 && _data) {
        _data->Level.SetValue(*g_startLevel);
        *g_startLevel = -1;
    }
    _config = co_await Managers::ResolveAsync<MConfig>();
    if (_config) _levelsConfig = _config->Levels();
}

void MWorld::StartAtLevel(int levelIndex) { *g_startLevel = levelIndex; }

Async::Task<void> MWorld::ClearLevel() {
    LevelLoaded.SetValue(false);
    // On the first load the reference is empty and only the flag changes.
    if (WorldLevel* level = _currentLevelObject.Get()) Engine::Object::Destroy(&level->GetGameObject());
    return Async::CompletedTask();
}

Async::Task<void> MWorld::FillLevel() { return Async::CompletedTask(); }

Async::Task<void> MWorld::LoadLevel() {
    co_await ClearLevel();
    LevelReloading.Execute();
    std::shared_ptr<Engine::DataTemplate> level = GetLevel(_data->Level.Value());
    Engine::Vector3 spawnAt = _levelsConfig ? _levelsConfig->LevelSpawnPosition : Engine::Vector3(0.0f);
    Engine::GameObject* instance = Engine::Object::Instantiate(*level, spawnAt, Engine::Math::Identity());
    auto* levelData = instance ? instance->GetComponent<WorldLevel>() : nullptr;
    if (!levelData) {
        // An instance without a level at its root is removed before the throw, so it does not stay
        // in the scene.
        if (instance) Engine::Object::Destroy(instance);
        throw std::runtime_error("the level template \"" + level->Name() + "\" has no LevelData at its root");
    }
    _currentLevelObject = Engine::Ref<WorldLevel>(levelData);
    CurrentLevel.SetValue(_currentLevelObject);
    co_await FillLevel();
    LevelLoaded.SetValue(true);
}

std::shared_ptr<Engine::DataTemplate> MWorld::GetLevel(int levelIndex) {
    if (levelIndex < 0) {
        LogError("level index is less than 0!");
        throw std::out_of_range("levelIndex");
    }
    if (!_levelsConfig) throw std::logic_error("MWorld has no level list");
    const auto& levels = _levelsConfig->Levels;
    const int count = static_cast<int>(levels.size());
    if (levelIndex < count) return levels[static_cast<size_t>(levelIndex)];
    // Must come before the switch: LoopAll would otherwise divide by zero.
    if (count == 0) throw std::out_of_range("the level list is empty");
    using Configs::OnAllCompletedChoose;
    const auto interval = _levelsConfig->Interval;
    int chosen;
    switch (_levelsConfig->WhenAllLevelsCompletedChoose) {
    case OnAllCompletedChoose::RandomFromAll: chosen = Engine::Random::Range(0, count); break;
    // With 5 levels, index 7 gives level 2.
    case OnAllCompletedChoose::LoopAll: chosen = levelIndex % count; break;
    case OnAllCompletedChoose::RandomFromInterval:
        // Drawing from a reversed interval would quietly yield its start; a reversed interval is a
        // configuration error, as it is for the loop below.
        if (interval.y < interval.x) throw std::out_of_range(ReversedIntervalMessage(interval));
        // The upper bound is exclusive, so + 1 lets interval.y itself be drawn.
        chosen = Engine::Random::Range(interval.x, interval.y + 1);
        break;
    case OnAllCompletedChoose::LoopInterval:
        if (interval.y < interval.x) throw std::out_of_range(ReversedIntervalMessage(interval));
        // With 10 levels and interval (3, 6), indices 10 to 13 give levels 3 to 6, and 14 starts
        // again at 3.
        chosen = interval.x + (levelIndex - count) % (interval.y - interval.x + 1);
        break;
    default: throw std::out_of_range("WhenAllLevelsCompletedChoose");
    }
    // The interval is configured separately from the list, so it may reach past the end or hit an
    // empty entry.
    if (chosen < 0 || chosen >= count || !levels[static_cast<size_t>(chosen)])
        throw std::out_of_range("the chosen level index " + std::to_string(chosen) + " is not in the level list");
    return levels[static_cast<size_t>(chosen)];
}

} // namespace Corvane::Tessaroid::AppManagers
