#include "game/AppManagers/MCamera.h"

#include "async/Awaitables.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"
#include "rx/FrameSources.h"
#include "tween/Shortcuts.h"

#include <algorithm>
#include <cmath>

namespace Corvane::Tessaroid::AppManagers {

using Ferrokit::Core::ManagersCore::Managers;

namespace {
constexpr Engine::Vector3 kWorldUp{0.0f, 1.0f, 0.0f};
constexpr float kLookTurnSeconds = 1.0f;
constexpr int kFollowDelayFrames = 2;
} // namespace

MCamera::MCamera() = default;
MCamera::~MCamera() = default;

Async::Task<void> MCamera::ManagerInitialization() {
    if (!_mainCamera) {
        Engine::Debug::LogError("[CameraManager]: Main camera is not stated");
        AbortRegistration();
        co_return;
    }
    _camT = Engine::Ref<Engine::Transform>(&_mainCamera->GetTransform());
    if (_pivotT) {
        _defaultPos = _pivotT->Position();
        _defaultRot = _pivotT->Rotation();
    }

    _config = co_await Managers::ResolveAsync<MConfig>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _world = co_await Managers::ResolveAsync<MWorld>();
    // The registry has already reported the time-out; without its configuration or the world the
    // camera has nothing to follow and must not be handed out.
    if (!_config || !_world) {
        AbortRegistration();
        co_return;
    }

    LifetimeDisposables.Add(_world->LevelLoaded.AsObservable()
                                .Where([](bool loaded) { return loaded; })
                                .Subscribe([this](bool) { ResetRig(); }));
}

void MCamera::FollowPlayer(Engine::Transform& bucket) {
    // A member coroutine: the wait is the camera's, so the bucket that asked may go away meanwhile
    // (its reference then reads as missing and nothing is followed).
    FollowAfterFrames(Engine::Ref<Engine::Transform>(&bucket)).Forget();
}

Async::Task<void> MCamera::FollowAfterFrames(Engine::Ref<Engine::Transform> bucket) {
    co_await Async::DelayFrame(kFollowDelayFrames);
    if (!IsActiveAndEnabled() || !_world || !_config || !bucket) co_return;

    StopFollowing();
    // A turn still running would fight the follow over the camera's rotation and then start an orbit.
    KillLookTween();
    Rx::DisposablePtr follow = Rx::EveryFixedUpdate().Subscribe([this, bucket](int64_t) { FollowStep(bucket); });
    LifetimeDisposables.Add(follow);
    _followDisposable.Set(std::move(follow));
}

void MCamera::FollowStep(const Engine::Ref<Engine::Transform>& bucket) {
    Engine::Transform* bucketT = bucket.Get();
    Engine::Transform* pivot = _pivotT.Get();
    if (!bucketT || !pivot || !_config || !_config->Core()) return;
    const Configs::CoreConfig& core = *_config->Core();

    if (Engine::Transform* camera = _camT.Get()) camera->SetRotation(Engine::Math::Euler(core.camAngle));
    // A point of the bucket's own space: the offset turns with the bucket and grows with its size.
    const Engine::Vector3 target = bucketT->TransformPoint(Engine::Vector3(0.0f, core.camFollowHeight, core.camFollowDistance));
    const float t = std::clamp(core.camFollowDamping * Engine::Time::DeltaTime(), 0.0f, 1.0f);
    const Engine::Vector3 position = pivot->Position();
    pivot->SetPosition(position + (target - position) * t);
}

void MCamera::RotateAroundLvl(const Engine::Vector3& buildCentre) {
    Engine::Transform* camera = _camT.Get();
    if (!camera) return;

    StopFollowing();
    KillLookTween();
    // Looking a little below the centre puts the build in the upper part of the screen, above the
    // round-end window, which keeps to the lower part.
    const Engine::Camera* lens = _mainCamera.Get();
    const float halfFov = Engine::Math::kDeg2Rad * 0.5f * (lens ? lens->FieldOfView() : 60.0f);
    const float pitchDown = Engine::Math::kRad2Deg * std::atan((2.0f * BuildScreenHeight - 1.0f) * std::tan(halfFov));
    const Engine::Quaternion look = Engine::Math::LookRotation(buildCentre - camera->Position(), kWorldUp) *
                                    Engine::Math::AngleAxis(pitchDown, Engine::Vector3(1.0f, 0.0f, 0.0f));
    _lookRotTween = Tweens::DORotate(*camera, look, kLookTurnSeconds);
    // The tween may outlive the manager (its target is the camera); the reference notices.
    _lookRotTween->OnComplete([self = Engine::Ref<MCamera>(this), at = buildCentre] {
        if (MCamera* manager = self.Get()) manager->StartOrbit(at);
    });
}

void MCamera::StartOrbit(const Engine::Vector3& centre) {
    StopFollowing();
    _lookRotTween.reset();
    _followDisposable.Set(Rx::EveryUpdate().Subscribe([this, centre](int64_t) { OrbitStep(centre); }));
}

void MCamera::OrbitStep(const Engine::Vector3& centre) {
    Engine::Transform* camera = _camT.Get();
    if (!camera || !_config || !_config->Core()) return;
    const float degrees = _config->Core()->camRotateAroundSpeed * Engine::Time::DeltaTime();
    const Engine::Quaternion turn = Engine::Math::AngleAxis(degrees, kWorldUp);
    camera->SetPositionAndRotation(centre + turn * (camera->Position() - centre), turn * camera->Rotation());
}

void MCamera::ResetRig() {
    if (Engine::Transform* pivot = _pivotT.Get()) pivot->SetPositionAndRotation(_defaultPos, _defaultRot);
    if (Engine::Transform* camera = _camT.Get()) camera->SetLocalPosition(Engine::Vector3(0.0f));
    StopFollowing();
    KillLookTween();
}

void MCamera::StopFollowing() {
    Rx::DisposablePtr current = _followDisposable.Get();
    _followDisposable.Set(nullptr);
    // A follow is also held by the lifetime bag; drop it there so restarts do not pile up.
    if (current) LifetimeDisposables.Remove(current);
}

void MCamera::KillLookTween() {
    if (!_lookRotTween) return;
    _lookRotTween->Kill(false); // without completing: the orbit must not start
    _lookRotTween.reset();
}

} // namespace Corvane::Tessaroid::AppManagers
