#pragma once

namespace Engine {

// How the physics world trades accuracy for speed. A world takes the values it is created with;
// the benchmark steps plain Bullet with the same values to measure the engine's own cost.
struct PhysicsTuning {
    enum class BroadphaseKind { DynamicTree, SweepAndPrune };

    // Sweep and prune did the same work with 9-11 % fewer instructions than the dynamic tree
    // (500 poured cubes, three seeds), but it covers a bounded cube and holds a fixed number of
    // objects (bodies and static colliders); the world keeps objects beyond that out, with an error.
    BroadphaseKind Broadphase = BroadphaseKind::SweepAndPrune;
    // Half the side of the cube it covers; objects beyond still collide, but pair up less precisely.
    float SweepExtent = 500.0f;
    int SweepMaxObjects = 16384;
    // 6, as common engines use: 14 % fewer instructions than Bullet's 10 on a poured pile, and
    // piles and buckets of cubes still rest; 4 saved 10 % more but settles less firmly.
    int SolverIterations = 6;
    // The solver stops iterating early once its squared residual falls below this (0: never).
    float SolverResidualThreshold = 0.0f;
    // Pushes bodies apart without adding the push to their velocity, so stacks do not pop. Off, a
    // poured pile kept bouncing and cost half as much again.
    bool SplitImpulse = true;
    // A body below both speeds (m/s, rad/s) for SleepDelay seconds, with all it touches, goes to
    // sleep. Bullet's values: lower ones kept a pile awake longer, higher ones gained nothing.
    float LinearSleepThreshold = 0.8f;
    float AngularSleepThreshold = 1.0f;
    float SleepDelay = 2.0f;
};

} // namespace Engine
