/*
 * Spawns cubes in timed batches. Enabling starts Wire, which waits for the two managers and then
 * for a round start; that begins a batch, and three seconds later a watch on the count of
 * SpawnedCubes may begin further ones. A batch is an interval subscription held in
 * _spawnDisposable, which doubles as the running flag, and each tick sends at most one cube
 * through SpawnCube. Disabling ends the batch and drops the subscriptions.
 */
#include "game/Core/CubeSpawner.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Pool/Pool.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MGame.h"
#include "game/Core/StartCube.h"
#include "rx/FrameSources.h"

namespace Corvane::Tessaroid::Core {
namespace {

// A uniformly random point inside the unit sphere, from the engine's random source.
Engine::Vector3 InsideUnitSphere() {
    // Rejection sampling: points are drawn from the cube of side 2 and kept only inside the
    // sphere, which fills about 52 % of it, so about two draws are needed on average.
    for (;;) {
        Engine::Vector3 p(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

} // namespace

using Ferrokit::Core::ManagersCore::Managers;

CubeSpawner::CubeSpawner() = default;
CubeSpawner::~CubeSpawner() = default;

void CubeSpawner::OnEnable() { Wire().Forget(); }

Async::Task<void> CubeSpawner::Wire() {
    _config = co_await Managers::ResolveAsync<AppManagers::MConfig>();
    _game = co_await Managers::ResolveAsync<AppManagers::MGame>();
    if (!_config || !_game) co_return;
    _lifetimeDisposables.Add(_game->OnRoundStarted.AsObservable().First().Subscribe([this] {
        CreateCubes();
        _lifetimeDisposables.Add(Rx::Timer(3.0).Subscribe([this] {
            // Only later changes count, not the number at this moment.
            _lifetimeDisposables.Add(SpawnedCubes.ObserveCountChanged().Subscribe([this](int count) {
                if (count <= _cubeAvailableCountForSpawnNew) CreateCubes();
            }));
        }));
    }));
    if (!_colorMat) LogError("ColorMaterial is null! " + GetGameObject().Name());
}

void CubeSpawner::OnDisable() {
    if (_spawnDisposable) _spawnDisposable->Dispose();
    _spawnDisposable.reset();
    // A batch cut short would otherwise leave its count behind and make the next batch that much
    // smaller.
    _counter = 0;
    _lifetimeDisposables.Clear();
}

void CubeSpawner::CreateCubes() {
    if (_spawnDisposable || !_config) return;
    // The timer is limited to the batch size: a batch of no cubes has no tick to spawn on.
    if (_cubeSpawnCount <= 0) return;
    _spawnDisposable = Rx::Interval(_config->Core()->cubeSpawnInterval).Subscribe([this](int64_t) {
        if (!_spawnDisposable) return; // the batch ended within this frame's ticks
        if (Engine::Transform* point = _spawnPoint.Get()) SpawnCube(point->Position());
        // The tick counts even when the spawn point is missing or SpawnCube gives up, so a batch
        // ends after _cubeSpawnCount ticks, not after that many cubes.
        if (++_counter >= _cubeSpawnCount) {
            _spawnDisposable->Dispose();
            _spawnDisposable.reset();
            _counter = 0;
        }
    });
    _lifetimeDisposables.Add(_spawnDisposable);
}

void CubeSpawner::SpawnCube(const Engine::Vector3& position) {
    const auto& prefab = _config->Core()->startCubePrefab;
    if (!prefab) return;
    Engine::Transform* instance = Ferrokit::Modules::Pool::Pool::Spawn(*prefab, position, Engine::Math::Identity(), &GetTransform());
    if (!instance) return;
    auto* cube = instance->GetComponent<StartCube>();
    if (!cube) {
        LogError("The cube template has no StartCube: " + prefab->Name());
        return;
    }
    cube->SetSpawner(this);
    if (Engine::MeshRenderer* renderer = cube->Renderer()) renderer->SetSharedMaterial(_colorMat);
    const float size = _config->Core()->startCubeSize;
    instance->SetLocalScale({size, size, size});
    SpawnedCubes.Add(Engine::Ref<StartCube>(cube));
    Engine::Vector3 r = InsideUnitSphere();
    // The sideways part is at most 2 long, since r lies in the unit sphere, and the downward part
    // is fixed at 2, so the push points at least 45 degrees down.
    if (Engine::Rigidbody* body = cube->Rb()) body->AddForce({2.0f * r.x, -2.0f, 2.0f * r.z}, Engine::ForceMode::Impulse);
    cube->GroundedSubscribe();
}

} // namespace Corvane::Tessaroid::Core
