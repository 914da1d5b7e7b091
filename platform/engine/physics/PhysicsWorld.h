#pragma once
#include "engine/Math.h"
#include "engine/RuntimeServices.h"
#include "engine/physics/PhysicsTuning.h"

#include <memory>

namespace Engine {

class PhysicsSimulation;

// The physics of the running engine. Made on first use (the first Rigidbody or Collider), it steps
// at every 0.02 s physics step of the frame loop, after FixedUpdate and the fixed-step observers,
// and goes with the engine, as one of its services. A seeded run repeats exactly: fixed steps, no
// clock, stable orders.
class PhysicsWorld final : public RuntimeService {
public:
    static constexpr ServiceSlot kSlot = ServiceSlot::Physics;
    // The world of the running engine, made (and hooked into its frame loop) when first asked for.
    // Throws std::logic_error without a running engine or once the engine is being torn down.
    static PhysicsWorld& Current();
    // Whether the running engine has a world yet.
    static bool Exists();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // (0, -9.81, 0) unless changed.
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);

    // One step: bodies catch up with transforms moved by code, the world steps, transforms follow
    // the bodies, then trigger callbacks run. The frame loop calls it; benchmarks may too.
    void Step(float seconds);
    int StepCount() const;

    // The tuning of worlds made from now on (the running one keeps its own).
    static void SetTuning(const PhysicsTuning& tuning);
    static const PhysicsTuning& Tuning();

private:
    friend class Rigidbody;
    friend class Collider;
    friend class PhysicsStats;

    PhysicsSimulation& Simulation() { return *_simulation; }

    std::unique_ptr<PhysicsSimulation> _simulation;
};

} // namespace Engine
