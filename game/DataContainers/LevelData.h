#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/Math.h"
#include "game/AppManagers/WorldLevel.h"
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveProperty.h"

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Tessaroid::AppManagers {
class MColorSchemes;
class MConfig;
class MGame;
} // namespace Corvane::Tessaroid::AppManagers
namespace Corvane::Tessaroid::Core {
class GameArea;
class ObjectFromVoxels;
class PlayerController;
} // namespace Corvane::Tessaroid::Core

namespace Corvane::Tessaroid::DataContainers {

// The root behaviour of a level template: wires the level once it exists, sums the fill progress of
// its target objects into the round's progress, and starts the finish sequence at 100 %.
class LevelData : public AppManagers::WorldLevel {
public:
    Rx::ReactiveProperty<int> FillPercentage{0};
    Rx::ReactiveProperty<int> NotFilledVoxelsCount{0};

    Configs::ColorSchemes LvlScheme() const override { return _lvlScheme; }
    const std::vector<Engine::Ref<Core::ObjectFromVoxels>>& ObjectsFromVoxels() const { return _objectsFromVoxels; }
    // Mean world position of the level's voxel objects; none when there is nothing to circle.
    std::optional<Engine::Vector3> BuildCentre() const;
    Core::PlayerController* Controller() const { return _controller.Get(); }
    Core::GameArea* Area() const { return _gameArea.Get(); }

    Async::Task<void> InitLvl();
    // Waits for the colour-scheme manager, then keeps the box and bucket materials on the current
    // scheme's for as long as the level lives. A scheme without a look leaves them as they are.
    Async::Task<void> ApplyColorScheme();
    void FinishAnim();

    static constexpr auto SerializedFields() { return std::tuple{Engine::MakeField("_lvlScheme", &LevelData::_lvlScheme)}; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Async::Task<void> Wire();
    void ApplySchemeMaterials(Configs::ColorSchemes scheme);

    Configs::ColorSchemes _lvlScheme = Configs::ColorSchemes::ColorScheme1;
    Engine::Ref<AppManagers::MConfig> _config;
    Engine::Ref<AppManagers::MGame> _game;
    Engine::Ref<AppManagers::MColorSchemes> _colorSchemes;
    Engine::Ref<Core::PlayerController> _controller;
    Engine::Ref<Core::GameArea> _gameArea;
    std::vector<Engine::Ref<Core::ObjectFromVoxels>> _objectsFromVoxels;
    bool _finished = false;
    int _allVoxelsCount = 0;
    Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Corvane::Tessaroid::DataContainers
