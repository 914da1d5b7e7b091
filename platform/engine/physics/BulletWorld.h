#pragma once
// Engine-internal: one Bullet dynamics world configured from a PhysicsTuning. The engine's physics
// world steps one; the benchmark steps another, plain, to compare against.
#include "engine/physics/PhysicsStats.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/RestingBodies.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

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
    // The sleeping thresholds and friction of the tuning; call once per object before adding it.
    void ConfigureBody(btRigidBody& body) const;
    void ConfigureStatic(btCollisionObject& object) const;
    // Replaces Bullet's group and mask test of new broadphase pairs (null: back to Bullet's).
    void SetPairFilter(btOverlapFilterCallback* filter);

    // Rigid bodies enter and leave through these, so that at rest they freeze (see RestingBodies).
    void AddBody(btRigidBody& body);
    void RemoveBody(btRigidBody& body);
    // A frozen body gets its mass back and wakes; any other is activated.
    void Wake(btRigidBody& body) { _resting.Wake(body); }
    // Wake, and at the next step what rests on the body too (see RestingBodies).
    void WakeUnsupported(btRigidBody& body) { _resting.WakeUnsupported(body); }
    // A frozen body gets its mass back, still at rest: before code changes what its mass depends on.
    void Thaw(btRigidBody& body) { _resting.Thaw(body); }
    bool IsFrozen(const btCollisionObject& object) const { return _resting.IsFrozen(object); }

    // The object's filter (its pair filter's view of it), kind or shape changed in place: its pairs
    // follow without it leaving the world. Pairs the filter now refuses go and overlapping ones it
    // accepts come; with `newShape` every pair is made anew, as Bullet's collision algorithms
    // belong to the shapes they were made for. Its bounds are brought up to date first.
    void RepairPairs(btCollisionObject& object, bool newShape);

    // Exactly one step of `seconds`, without Bullet's own interpolation.
    void Step(float seconds);
    // CPU time spent inside Bullet's steps so far, by every world of the process (for benchmarks).
    static double StepCpuSeconds();
    // This world as of its last step.
    PhysicsFigures Figures() const;

private:
    // The sweep can answer "which of its pairs may this object have" only for objects well inside it.
    bool SweepCovers(const btVector3& min, const btVector3& max) const;

    PhysicsTuning _tuning;
    RestingBodies _resting;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    btOverlapFilterCallback* _filter = nullptr;
    std::vector<btBroadphaseProxy*> _candidates; // scratch of RepairPairs
    int64_t _bodiesAdded = 0;
    int64_t _bodiesRemoved = 0;
};

} // namespace Engine
