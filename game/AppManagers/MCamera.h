#pragma once
#include "async/Task.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/rendering/Camera.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "rx/SerialDisposable.h"
#include "tween/Tween.h"

#include <optional>
#include <tuple>

namespace Engine {
class Transform;
}

namespace Corvane::Tessaroid::AppManagers {

class MConfig;
class MGame;
class MWorld;

// The camera rig of the play scene: a pivot that carries the main camera as its child. During a
// round the pivot trails the player's bucket; when a level is complete the camera turns to the build
// and circles it; each loaded level puts the rig back into its authored pose.
class MCamera : public Ferrokit::Core::ManagersCore::Manager<MCamera> {
public:
    // Out of line: making and destroying its members is compiled once, in MCamera.cpp, not in every
    // source that adds the component.
    MCamera();
    ~MCamera() override;

    // Where the centre of the finished build sits on the screen while the camera circles it, as a
    // fraction of the screen's height from the bottom: above the round-end window.
    static constexpr float BuildScreenHeight = 0.76f;

    Engine::Camera* MainCamera() const { return _mainCamera.Get(); }
    Engine::Transform* CamT() const { return _camT.Get(); }

    // Starts following `bucket` two frames from now (the bucket calls this as it is enabled, before
    // its level has settled). A later call restarts the follow, with the bucket it names.
    void FollowPlayer(Engine::Transform& bucket);
    // Turns the camera towards `buildCentre` (the finished level's voxel objects) over one second
    // (the centre ends at BuildScreenHeight, centred across), then circles it until the next level
    // loads or following starts again.
    void RotateAroundLvl(const Engine::Vector3& buildCentre);

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("_mainCamera", &MCamera::_mainCamera), MakeField("_pivotT", &MCamera::_pivotT)};
    }

protected:
    Async::Task<void> ManagerInitialization() override;

private:
    Async::Task<void> FollowAfterFrames(Engine::Ref<Engine::Transform> bucket);
    void FollowStep(const Engine::Ref<Engine::Transform>& bucket);
    void StartOrbit(const Engine::Vector3& centre);
    void OrbitStep(const Engine::Vector3& centre);
    void ResetRig();
    // Ends the running follow or orbit subscription, wherever it is held.
    void StopFollowing();
    void KillLookTween();

    Engine::Ref<Engine::Camera> _mainCamera;
    Engine::Ref<Engine::Transform> _pivotT;

    Engine::Ref<MConfig> _config;
    Engine::Ref<MGame> _game;
    Engine::Ref<MWorld> _world;
    // A member rather than a bare handle so that destroying the manager also ends an orbit, which
    // lives outside the lifetime bag.
    Rx::SerialDisposable _followDisposable;
    Engine::Vector3 _defaultPos{0.0f};
    Engine::Quaternion _defaultRot = Engine::Math::Identity();
    Engine::Ref<Engine::Transform> _camT;
    Tweens::TweenPtr _lookRotTween;
};

} // namespace Corvane::Tessaroid::AppManagers
