#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "game/AppManagers/WorldLevel.h"
#include "rx/ReactiveCommand.h"
#include "rx/ReactiveProperty.h"

#include <memory>
#include <utility>

namespace Engine {
class DataTemplate;
}
namespace Corvane::Tessaroid::Configs {
class LevelsConfig;
}
namespace Corvane::Tessaroid::Core {
class PlayerController;
}

namespace Corvane::Tessaroid::AppManagers {

class MConfig;
class MData;

// Picks the level the saved level index asks for, removes the previous level and instantiates the new one.
class MWorld : public Ferrokit::Core::ManagersCore::Manager<MWorld> {
public:
    // Out of line: making and destroying its members is compiled once, in MWorld.cpp, not in every
    // source that adds the component.
    MWorld();
    ~MWorld() override;

    // The level instance now in the scene; replaced (never emptied) by each load. The game above the
    // managers reads it as its own level type (Engine::RefCast).
    Rx::ReactiveProperty<Engine::Ref<WorldLevel>> CurrentLevel;
    Rx::ReactiveProperty<bool> LevelLoaded{false};
    Rx::ReactiveCommand<> LevelReloading;

    Async::Task<void> LoadLevel();
    Async::Task<void> ClearLevel();
    Async::Task<void> FillLevel();
    // The template for a saved level index (with the completion choice past the end of the list).
    std::shared_ptr<Engine::DataTemplate> GetLevel(int levelIndex);

    // The next world to initialise moves the saved level index to `levelIndex` first, so the game
    // starts at that level (the command line's --level).
    static void StartAtLevel(int levelIndex);

    // The bucket as it registered itself; held by reference, so this header needs only its name.
    Core::PlayerController* Player() const { return _player.Get(); }
    void SetPlayer(Engine::Ref<Core::PlayerController> player) { _player = std::move(player); }

protected:
    Async::Task<void> ManagerInitialization() override;

private:
    Engine::Ref<MData> _data;
    Engine::Ref<MConfig> _config;
    std::shared_ptr<Configs::LevelsConfig> _levelsConfig;
    Engine::Ref<WorldLevel> _currentLevelObject;
    Engine::Ref<Core::PlayerController> _player;
};

} // namespace Corvane::Tessaroid::AppManagers
