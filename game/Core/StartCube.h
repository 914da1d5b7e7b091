#pragma once
#include "async/Task.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "rx/CompositeDisposable.h"
#include "rx/IDisposable.h"

namespace Engine {
class BoxCollider;
class Collider;
class MeshRenderer;
class Rigidbody;
} // namespace Engine
namespace Corvane::Tessaroid::AppManagers {
class MConfig;
class MData;
class MWorld;
} // namespace Corvane::Tessaroid::AppManagers

namespace Corvane::Tessaroid::Core {

class CubeSpawner;
class VoxelCustom;

// A collectible cube. Its drag and layer follow where it is: light while falling or riding in the
// bucket, heavy once landed or dropped from the bucket. Delivered into a target object it flies into
// its voxel and shrinks away; rejected, it goes back to the pool at once.
class StartCube : public Engine::Behaviour {
public:
    // Out of line: making and destroying its members is compiled once, in StartCube.cpp, not in
    // every source that registers or adds the component.
    StartCube();
    ~StartCube() override;

    Engine::Rigidbody* Rb() const { return _rb.Get(); }
    Engine::Collider* Collider() const { return _collider.Get(); }
    Engine::MeshRenderer* Renderer() const { return _renderer.Get(); }
    CubeSpawner* Spawner() const { return _spawner.Get(); }
    void SetSpawner(CubeSpawner* spawner);
    bool Grounded() const { return _grounded; }

    // The landing check: from 0.05 s on, the first frame in which the cube is not moving down while it
    // still has the light drag marks it as landed.
    void GroundedSubscribe();
    // The flight into a voxel, one step per frame; the cube returns to the pool when it arrives.
    void FillWithLerp(VoxelCustom& voxel);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Async::Task<void> ResolveManagers();
    void Deliver(Engine::Collider& other);
    void ReturnToPool();
    void RemoveFromSpawner();
    void SetDrag(float drag, float angularDrag);
    float TargetDrag() const;

    Engine::Ref<AppManagers::MWorld> _world;
    Engine::Ref<AppManagers::MConfig> _config;
    Engine::Ref<AppManagers::MData> _data;
    Rx::DisposablePtr _lerpDisposable;
    Rx::DisposablePtr _groundedDisposable;
    bool _grounded = false;
    Rx::CompositeDisposable _lifetimeDisposables;
    Engine::Ref<Engine::Rigidbody> _rb;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<Engine::MeshRenderer> _renderer;
    Engine::Ref<CubeSpawner> _spawner;
};

} // namespace Corvane::Tessaroid::Core
