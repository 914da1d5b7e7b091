#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
namespace UI {
class OnScreenJoystick;
}
} // namespace Engine
namespace Corvane::Tessaroid::Core {
class CubeSpawner;
class ObjectFromVoxels;
} // namespace Corvane::Tessaroid::Core

namespace Corvane::Tessaroid::Autoplay {

// A built-in player. It looks at the scene as a player would (where the spawners, the cubes, the
// bucket and the delivery volumes are, which colours the targets still need) and acts only through
// pointer events on the screen, as a finger would: it steers with the joystick area, waits under a
// spawner of a needed colour until the bucket holds a load, then drives the load into a target that
// needs it, and taps the upgrade button whenever the next bucket is affordable.
class AutoPlayer : public Engine::Behaviour {
protected:
    void Update() override;

private:
    enum class Phase { Choose, Collect, Approach, Deliver };

    bool ChooseColour();
    int CubesInBucket(const Engine::Material* colour);
    // The centre of the landed cubes of the colour lying nearest to the bucket; false when none lie about.
    bool NearestLooseCubes(const Engine::Material* colour, Engine::Vector3& centre);
    Engine::Vector3 DeliveryPoint() const;
    // Steers towards a point; true once there.
    bool SteerTo(const Engine::Vector3& point, float tolerance);
    void Release();
    // A tap at a screen point (the joystick's finger lifts first).
    void Tap(const Engine::Vector2& position);
    bool TryBuyUpgrade();
    Engine::UI::OnScreenJoystick* Joystick();
    // The current level's spawners still alive, looked up once per level; for the caller's step only.
    std::vector<Core::CubeSpawner*> Spawners();

    Phase _phase = Phase::Choose;
    Engine::Ref<Core::CubeSpawner> _spawner;
    Engine::Ref<Core::ObjectFromVoxels> _target;
    std::shared_ptr<Engine::Material> _colour;
    int _needed = 0;
    float _phaseTime = 0.0f;
    float _stillTime = 0.0f;
    Engine::Vector3 _approach{0.0f, 0.0f, 0.0f};
    std::vector<Engine::Vector3> _loose; // floor positions of the loose cubes of the chosen colour
    Engine::Vector3 _lastPile{0.0f, 0.0f, 0.0f};
    bool _hasLastPile = false;
    bool _pointerDown = false;
    Engine::Vector2 _pointerAt{0.0f, 0.0f};
    float _pressedFor = 0.0f; // seconds the finger has been steering since it went down
    double _lastUpgradeTap = -1e9;
    Engine::Ref<Engine::UI::OnScreenJoystick> _joystick;
    int _spawnersLevelId = 0;
    std::vector<Engine::Ref<Core::CubeSpawner>> _spawners;
};

} // namespace Corvane::Tessaroid::Autoplay
