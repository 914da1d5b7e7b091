#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/rendering/ParticleSystem.h"

#include <functional>
#include <vector>

namespace Corvane::FrameworkUI {

// On the object of a UIBaseManager: moves particles of a particle system along curves for the views.
class UIBaseParticles : public Engine::Behaviour {
public:
    // A timed routine on this behaviour: up to `particlesCount` live particles of `system` travel on
    // quadratic curves (through their start + `offset`) to `finishPositions`, blending their colours
    // into `finishColors`, over `duration` seconds of game time; x and y follow the curve, z is 0.
    // At the end they are placed exactly at their end points, the system is stopped, its object
    // deactivated and `callback` (if any) invoked. The first step, at t = 0, runs inside this call;
    // with a duration of 0 that step already finishes. The arrays must hold `particlesCount` entries.
    Engine::RoutineHandle CurveMovement(Engine::ParticleSystem& system, int particlesCount, const Engine::Vector3& offset,
                                        std::vector<Engine::Vector3> finishPositions, std::vector<Engine::Color32> finishColors,
                                        float duration, std::function<void()> callback = {});
};

} // namespace Corvane::FrameworkUI
