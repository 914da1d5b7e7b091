#pragma once
#include "async/Task.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/rendering/Material.h"
#include "framework/Utilities/MBWithLog.h"
#include "rx/CompositeDisposable.h"
#include "rx/IDisposable.h"
#include "rx/ReactiveCollection.h"

#include <memory>

namespace Corvane::Tessaroid::AppManagers {
class MConfig;
class MGame;
} // namespace Corvane::Tessaroid::AppManagers

namespace Corvane::Tessaroid::Core {

class StartCube;

// Pours batches of cubes of one colour through its spawn point: the first at the round start, another
// whenever its live cubes run low (from 3 seconds after the start on).
class CubeSpawner : public Ferrokit::Utilities::MBWithLog {
public:
    // Out of line: making and destroying its members is compiled once, in CubeSpawner.cpp, not in
    // every source that registers or adds the component.
    CubeSpawner();
    ~CubeSpawner() override;

    // The spawner's live cubes, in spawn order.
    Rx::ReactiveCollection<Engine::Ref<StartCube>> SpawnedCubes;

    // Starts a batch unless one is running.
    void CreateCubes();
    void SpawnCube(const Engine::Vector3& position);
    bool IsSpawning() const { return static_cast<bool>(_spawnDisposable); }
    const std::shared_ptr<Engine::Material>& ColorMat() const { return _colorMat; }
    Engine::Transform* SpawnPoint() const { return _spawnPoint.Get(); }

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("_spawnPoint", &CubeSpawner::_spawnPoint), MakeField("_cubeSpawnCount", &CubeSpawner::_cubeSpawnCount),
                          MakeField("_cubeAvailableCountForSpawnNew", &CubeSpawner::_cubeAvailableCountForSpawnNew),
                          MakeField("_colorMat", &CubeSpawner::_colorMat)};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Async::Task<void> Wire();

    Engine::Ref<Engine::Transform> _spawnPoint;
    int _cubeSpawnCount = 100;
    int _cubeAvailableCountForSpawnNew = 50;
    std::shared_ptr<Engine::Material> _colorMat;
    Engine::Ref<AppManagers::MConfig> _config;
    Engine::Ref<AppManagers::MGame> _game;
    int _counter = 0;
    Rx::DisposablePtr _spawnDisposable;
    Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Corvane::Tessaroid::Core
