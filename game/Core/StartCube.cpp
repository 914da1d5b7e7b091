/*
 * Takes a cube from its fall through landing to delivery or loss, then back to the pool. The drag,
 * the layer and the landed flag carry its state between the physics callbacks, the landing check
 * and Update, and OnEnable resets them for the next use. Touching a delivery volume leads to
 * Deliver, which asks the target object for a voxel and either starts the flight or despawns the
 * cube. A landed cube that falls too fast is counted as lost in Update.
 */
#include "game/Core/StartCube.h"
#include "framework/Utilities/SaturatingAdd.h"

#include "engine/GameObject.h"
#include "engine/LayerNames.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Pool/Pool.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"
#include "game/Core/CubeSpawner.h"
#include "game/Core/DeliveryStats.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/ObjectTrigger.h"
#include "game/Core/VoxelCustom.h"
#include "rx/FrameSources.h"

#include <cmath>

namespace Corvane::Tessaroid::Core {
namespace {

constexpr float kLightDrag = 0.0f;
constexpr float kLightAngularDrag = 0.05f;
constexpr float kFallOutSpeed = -25.0f;

// The flight into a voxel: each frame the cube closes a growing share of the remaining way and shrinks.
class FlyIntoVoxel final : public Engine::IRoutine {
public:
    FlyIntoVoxel(Engine::Transform& cube, Engine::Ref<VoxelCustom> voxel, float duration, std::function<void()> arrived)
        : _cube(&cube), _voxel(std::move(voxel)), _duration(duration), _arrived(std::move(arrived)) {}

    bool MoveNext() override {
        // A delivery comes from a trigger inside the physics step; the flight advances by frames,
        // so its first step waits for this frame's update.
        if (_first) {
            _first = false;
            if (Engine::Time::InFixedStep()) return true;
        }
        // Checked before moving, so the last step, which puts the cube on the voxel at zero scale,
        // lasts until the next call before the arrival is reported. A duration of zero arrives
        // here without any movement.
        if (_timer >= _duration) {
            _arrived();
            return false;
        }
        Engine::Transform* cube = _cube.Get();
        // A cube that is gone ends the flight without reporting an arrival.
        if (!cube) return false;
        _timer += Engine::Time::DeltaTime();
        // The share applies to what is left, not to the whole way: with a duration of 1 and frames
        // of 0.25 the shares are 0.25, 0.5, 0.75 and 1, leaving 0.75, 0.375, about 0.09 and 0 of
        // the distance.
        float t = _duration > 0.0f ? std::clamp(_timer / _duration, 0.0f, 1.0f) : 1.0f;
        // If the voxel disappears during the flight, the cube shrinks where it is.
        if (VoxelCustom* voxel = _voxel.Get()) cube->SetPosition(cube->Position() + (voxel->Pos() - cube->Position()) * t);
        cube->SetLocalScale(cube->LocalScale() + (Engine::Vector3(0.0f) - cube->LocalScale()) * t);
        return true;
    }

private:
    Engine::Ref<Engine::Transform> _cube; // the routine's owner's own transform
    Engine::Ref<VoxelCustom> _voxel;
    float _duration;
    std::function<void()> _arrived;
    float _timer = 0.0f;
    bool _first = true;
};

} // namespace

using Ferrokit::Core::ManagersCore::Managers;

StartCube::StartCube() = default;
StartCube::~StartCube() = default;

void StartCube::SetSpawner(CubeSpawner* spawner) { _spawner = Engine::Ref<CubeSpawner>(spawner); }

void StartCube::Awake() {
    _rb = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    // Keeps the solid box, the one Deliver switches off; if there are several, the last one listed
    // wins.
    for (Engine::BoxCollider* box : GetGameObject().GetComponents<Engine::BoxCollider>())
        if (!box->IsTrigger()) _collider = Engine::Ref<Engine::Collider>(box);
    _renderer = Engine::Ref<Engine::MeshRenderer>(GetComponentInChildren<Engine::MeshRenderer>(true));
    ResolveManagers().Forget();
}

Async::Task<void> StartCube::ResolveManagers() {
    _config = co_await Managers::ResolveAsync<AppManagers::MConfig>();
    _data = co_await Managers::ResolveAsync<AppManagers::MData>();
    _world = co_await Managers::ResolveAsync<AppManagers::MWorld>();
}

// The fixed value stands in until the config manager has been resolved.
float StartCube::TargetDrag() const { return _config ? _config->Core()->targetRbDrag : 4.0f; }

void StartCube::SetDrag(float drag, float angularDrag) {
    if (Engine::Rigidbody* body = _rb.Get()) {
        body->SetDrag(drag);
        body->SetAngularDrag(angularDrag);
    }
}

// Undoes what landing and delivery change, so a reused cube starts light, solid and not yet
// landed.
void StartCube::OnEnable() {
    GetGameObject().SetLayer(Engine::LayerNames::Find("CollectedBlock"));
    SetDrag(kLightDrag, kLightAngularDrag);
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    _grounded = false;
}

// Ends a flight or landing check that is still running, so neither acts on a disabled cube.
void StartCube::OnDisable() {
    _spawner.Reset();
    if (_lerpDisposable) _lerpDisposable->Dispose();
    if (_groundedDisposable) _groundedDisposable->Dispose();
    _lerpDisposable.reset();
    _groundedDisposable.reset();
    _lifetimeDisposables.Clear();
}

void StartCube::GroundedSubscribe() {
    // A cube that has not begun to fall has a vertical speed of zero and would pass the check
    // below at once; the delay gives it time to start moving.
    _lifetimeDisposables.Add(Rx::Timer(0.05).Subscribe([this] {
        _groundedDisposable = Rx::EveryUpdate().Subscribe([this] {
            Engine::Rigidbody* body = _rb.Get();
            if (_grounded || !body || !_config) return;
            const auto& core = *_config->Core();
            // Drag is compared with a tolerance because it is a float. A cube whose drag is
            // already the target one is passed over, and a vertical speed of exactly zero counts
            // as landed.
            if (std::abs(body->Drag() - core.targetRbDrag) <= 0.01f || body->Velocity().y < 0.0f) return;
            _grounded = true;
            SetDrag(core.targetRbDrag, core.targetRbAngularDrag);
            GetGameObject().SetLayer(Engine::LayerNames::Find("Block"));
            // The check stops itself after the landing; the flag tested at the top covers a call
            // that still gets through.
            if (_groundedDisposable) _groundedDisposable->Dispose();
        });
        _lifetimeDisposables.Add(_groundedDisposable);
    }));
}

void StartCube::OnTriggerStay(Engine::Collider& other) {
    if (!other.CompareTag("BucketInner")) return;
    Engine::Rigidbody* body = _rb.Get();
    if (body && std::abs(body->Drag() - TargetDrag()) > 0.01f) SetDrag(kLightDrag, kLightAngularDrag);
}

void StartCube::OnTriggerExit(Engine::Collider& other) {
    if (!other.CompareTag("BucketInner") || !_config) return;
    SetDrag(_config->Core()->targetRbDrag, _config->Core()->targetRbAngularDrag);
}

void StartCube::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag("Block")) Deliver(other);
}

void StartCube::Deliver(Engine::Collider& other) {
    // Stops the cube from bumping into things on its way into the voxel; OnEnable switches the
    // collider on again.
    if (Engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    // OnDisable clears the spawner reference, so the cube has to leave the spawner's list before
    // it is despawned.
    RemoveFromSpawner();
    auto* trigger = other.GetComponent<ObjectTrigger>();
    ObjectFromVoxels* target = trigger ? trigger->ObjectFromVoxels() : nullptr;
    // GetClosest already fills the voxel it returns, so it must be asked only once per cube, and
    // the flight that follows is just for show. A missing trigger, target or renderer ends as a
    // rejection too.
    VoxelCustom* voxel = target && _renderer ? target->GetClosest(GetTransform().Position(), _renderer->SharedMaterial()) : nullptr;
    if (!voxel) {
        ++DeliveryStats::Current().Rejected;
        ReturnToPool();
        return;
    }
    ++DeliveryStats::Current().Delivered;
    if (_data) _data->Money.SetValue(Ferrokit::Utilities::SaturatingAdd(_data->Money.Value(), 1));
    // Listeners hear of the delivery as the flight starts, not when the cube arrives.
    if (auto* game = Managers::Resolve<AppManagers::MGame>()) game->OnCubeDelivered.Execute();
    FillWithLerp(*voxel);
}

void StartCube::FillWithLerp(VoxelCustom& voxel) {
    const float duration = _config ? _config->Core()->cubeLerpTime : 1.0f;
    // Held as a Ref because the flight lasts several frames and the voxel may be gone before it
    // ends.
    Engine::Ref<VoxelCustom> target(&voxel);
    _lerpDisposable = Rx::FromRoutine([this, target, duration] {
                          return std::make_unique<FlyIntoVoxel>(GetTransform(), target, duration, [this] { ReturnToPool(); });
                      }).Subscribe([] {});
    _lifetimeDisposables.Add(_lerpDisposable);
}

void StartCube::Update() {
    if (!_world || !_world->CurrentLevel.Value() || !_grounded) return;
    Engine::Rigidbody* body = _rb.Get();
    // The limit is negative and the comparison strict: -26 is lost, -25 is not.
    if (body && body->Velocity().y < kFallOutSpeed) {
        ++DeliveryStats::Current().Lost;
        RemoveFromSpawner();
        ReturnToPool();
    }
}

void StartCube::RemoveFromSpawner() {
    if (CubeSpawner* spawner = _spawner.Get()) spawner->SpawnedCubes.Remove(Engine::Ref<StartCube>(this));
}

void StartCube::ReturnToPool() { Ferrokit::Modules::Pool::Pool::Despawn(GetGameObject()); }

} // namespace Corvane::Tessaroid::Core
