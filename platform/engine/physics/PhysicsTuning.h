#pragma once

namespace Engine {

// How the physics world trades accuracy for speed. A world takes the values it is created with;
// the benchmark steps plain Bullet with the same values to measure the engine's own cost.
struct PhysicsTuning {
    enum class BroadphaseKind { DynamicTree, SweepAndPrune };

    BroadphaseKind Broadphase = BroadphaseKind::DynamicTree;
    // Half the side of the cube the sweep-and-prune broadphase quantises (the dynamic tree is unbounded).
    float SweepExtent = 500.0f;
    int SolverIterations = 10;
    // The solver stops iterating early once its squared residual falls below this (0: never).
    float SolverResidualThreshold = 0.0f;
    // Pushes bodies apart without adding the push to their velocity, so stacks do not pop.
    bool SplitImpulse = true;
    // A body below both speeds (m/s, rad/s) for SleepDelay seconds, with all it touches, goes to sleep.
    float LinearSleepThreshold = 0.8f;
    float AngularSleepThreshold = 1.0f;
    float SleepDelay = 2.0f;
};

} // namespace Engine
