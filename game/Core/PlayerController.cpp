#include "game/Core/PlayerController.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/ui/OnScreenJoystick.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MCamera.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"
#include "rx/FrameSources.h"

namespace Corvane::Tessaroid::Core {

using Ferrokit::Core::ManagersCore::Managers;
using Engine::RigidbodyConstraints;

PlayerController::PlayerController() = default;
PlayerController::~PlayerController() = default;

void PlayerController::Awake() {
    _rb = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    FindJoystick();
}

void PlayerController::FindJoystick() {
    _joystick = Engine::Ref<Engine::UI::OnScreenJoystick>(Engine::Object::FindObjectOfType<Engine::UI::OnScreenJoystick>(true));
}

void PlayerController::OnEnable() { Wire().Forget(); }

void PlayerController::OnDisable() {
    _lvlDisposables.Clear();
    _lifetimeDisposables.Clear();
}

Async::Task<void> PlayerController::Wire() {
    _camera = co_await Managers::ResolveAsync<AppManagers::MCamera>();
    _game = co_await Managers::ResolveAsync<AppManagers::MGame>();
    _config = co_await Managers::ResolveAsync<AppManagers::MConfig>();
    _data = co_await Managers::ResolveAsync<AppManagers::MData>();
    auto* world = co_await Managers::ResolveAsync<AppManagers::MWorld>();
    if (!_game || !_config || !_data) co_return;
    if (world) world->SetPlayer(this);
    _defaultSize = GetTransform().LocalScale().x;
    _defaultSpeed = _config->Core()->bucketSpeed;
    _lifetimeDisposables.Add(_data->BucketLevel.Subscribe([this](int level) {
        AppManagers::MConfig* config = _config.Get();
        if (!config) return;
        const auto& core = *config->Core();
        float size = _defaultSize + core.bucketSizeStep * static_cast<float>(level);
        GetTransform().SetLocalScale({size, size, size});
        _speed = _defaultSpeed + core.bucketSpeedStep * static_cast<float>(level);
    }));
    _lifetimeDisposables.Add(_game->OnRoundStarted.AsObservable().First().Subscribe([this] {
        // A level loaded behind the menu is created before the screens are, so the joystick may
        // only exist once the round starts.
        if (!_joystick) FindJoystick();
        _lvlDisposables.Add(Rx::EveryFixedUpdate().Subscribe([this] { Move(); }));
    }));
    _lifetimeDisposables.Add(_game->OnFinishAnim.Subscribe([this] {
        if (Engine::Transform* view = _viewT.Get()) view->GetGameObject().SetActive(false);
        _lvlDisposables.Clear();
    }));
    if (_camera) _camera->FollowPlayer(GetTransform());
}

void PlayerController::Move() {
    Engine::Rigidbody* body = _rb.Get();
    if (!body) return;
    // Pinned to its height and kept upright from the first step on which it rests.
    if (body->Constraints() != RigidbodyConstraints::FreezePositionY && body->Velocity().y == 0.0f)
        body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    Engine::Vector2 direction = _joystick ? _joystick->Direction() : Engine::Vector2(0.0f);
    const float step = Engine::Time::FixedDeltaTime();
    Engine::Vector3 velocity(direction.x * _speed * step, body->Velocity().y, direction.y * _speed * step);
    body->SetVelocity(velocity);
    // Without steering there is nothing to face: the vertical speed of a body still settling (before
    // it is pinned) would point the bucket straight up or down, its walls into the floor, and the floor
    // would lift it clear of the cubes lying there.
    if (velocity.x != 0.0f || velocity.z != 0.0f) {
        _targetRot = Engine::Math::LookRotation(velocity, Engine::Vector3(0, 1, 0));
        if (Engine::Transform* view = _viewT.Get()) view->SetRotation(_targetRot);
    }
}

} // namespace Corvane::Tessaroid::Core
