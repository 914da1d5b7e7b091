#pragma once
#include "async/Task.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "framework/Utilities/MBWithLog.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class MeshRenderer;
class Rigidbody;
class Transform;
namespace UI {
class OnScreenJoystick;
}
} // namespace Engine
namespace Corvane::Tessaroid::AppManagers {
class MCamera;
class MConfig;
class MData;
class MGame;
} // namespace Corvane::Tessaroid::AppManagers

namespace Corvane::Tessaroid::Core {

// The player's bucket: steered by the on-screen joystick on every physics step during a round, facing
// its movement, larger and faster with each bucket level, gone at the finish.
class PlayerController : public Ferrokit::Utilities::MBWithLog {
public:
    // Out of line: making and destroying its members is compiled once, in PlayerController.cpp, not in
    // every source that registers or adds the component.
    PlayerController();
    ~PlayerController() override;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    Engine::MeshRenderer* Renderer() const { return _renderer.Get(); }
    Engine::Transform* View() const { return _viewT.Get(); }
    // One step of steering.
    void Move();
    void FindJoystick();

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_viewT", &PlayerController::_viewT), Engine::MakeField("_renderer", &PlayerController::_renderer)};
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Async::Task<void> Wire();

    Engine::Ref<Engine::Transform> _viewT;
    Engine::Ref<Engine::MeshRenderer> _renderer;
    Engine::Ref<Engine::Rigidbody> _rb;
    Engine::Ref<Engine::UI::OnScreenJoystick> _joystick;
    Engine::Ref<AppManagers::MCamera> _camera;
    Engine::Ref<AppManagers::MGame> _game;
    Engine::Ref<AppManagers::MConfig> _config;
    Engine::Ref<AppManagers::MData> _data;
    Engine::Quaternion _targetRot{1, 0, 0, 0};
    float _defaultSize = 1.0f;
    float _defaultSpeed = 0.0f;
    float _speed = 0.0f;
    Rx::CompositeDisposable _lvlDisposables;
    Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Corvane::Tessaroid::Core
