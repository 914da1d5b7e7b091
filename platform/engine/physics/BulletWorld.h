#pragma once
// Engine-internal: one Bullet dynamics world configured from a PhysicsTuning. The engine's physics
// world steps one; the benchmark steps another, plain, to compare against.
#include "engine/physics/PhysicsTuning.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace Engine {

class BulletWorld {
public:
    explicit BulletWorld(const PhysicsTuning& tuning);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& Dynamics() { return *_dynamics; }
    const btDiscreteDynamicsWorld& Dynamics() const { return *_dynamics; }
    btBroadphaseInterface& Broadphase() { return *_broadphase; }
    const PhysicsTuning& Tuning() const { return _tuning; }

    // Whether one more object fits into the broadphase (sweep and prune holds a fixed number).
    bool HasRoom() const;
    // The sleeping thresholds of the tuning; call once per body before adding it.
    void ConfigureBody(btRigidBody& body) const;
    // Replaces Bullet's group and mask test of new broadphase pairs (null: back to Bullet's).
    void SetPairFilter(btOverlapFilterCallback* filter);
    // Exactly one step of `seconds`, without Bullet's own interpolation.
    void Step(float seconds);
    // CPU time spent inside Bullet's steps so far, by every world of the process (for benchmarks).
    static double StepCpuSeconds();

private:
    PhysicsTuning _tuning;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
};

} // namespace Engine
