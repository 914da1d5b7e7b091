#pragma once
#include <cstdint>

namespace Engine {

// What one physics world holds and did, as of its last step.
struct PhysicsFigures {
    int Bodies = 0;        // rigid bodies in the world, kinematic ones and those of inactive objects too
    int AwakeBodies = 0;   // dynamic bodies the last step simulated
    int FrozenBodies = 0;  // dynamic bodies at rest, out of the simulation until something moves them
    int Manifolds = 0;     // contact manifolds the last step's narrowphase examined
    int ContactPoints = 0; // their contact points
    // Since the world was made: bodies added to and removed from Bullet's world, and bodies thawed
    // because something touched or pushed them.
    int64_t BodiesAdded = 0;
    int64_t BodiesRemoved = 0;
    int64_t ThawedByContact = 0;
    int64_t ShapesMade = 0; // Bullet shapes made for bodies (their first, and new ones for new boxes)
};

// Figures of the physics for benchmarks; no Bullet type shows here.
class PhysicsStats {
public:
    // CPU time spent inside Bullet's own steps so far, by every world of the process.
    static double BulletStepCpuSeconds();
    // The running engine's physics world; all zero when it has none.
    static PhysicsFigures Current();
};

} // namespace Engine
