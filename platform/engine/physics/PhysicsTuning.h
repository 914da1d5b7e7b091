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
    // piles and buckets of cubes still rest; 4 saved 10 % more but settles less firmly. With bodies
    // at rest frozen, 4 saves nothing on the stress level (99th percentile frame 2.6 ms against 2.3,
    // each frame's best of five runs) and 10 costs 12 % more at the median and 35 % at the 99th
    // percentile; the built-in player wins every round and takes as long with 4, 6 or 10 (34.2 to
    // 34.4 s a round over 24 seeds, within their spread).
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
    // A dynamic body that has stayed under the sleeping thresholds this long freezes on its own, its
    // island or not, and stops costing anything until something could move it (see RestingBodies);
    // 0 leaves resting to Bullet's islands alone. Half a second saved a tenth at the stress level's
    // median and nothing at its 99th percentile, and freezes slowly sliding cubes sooner.
    float FreezeDelay = 1.0f;
    // A frozen body thaws when a body touching it moves faster than this at a contact point (m/s),
    // or a push that reaches it through other frozen bodies is still this fast. A landed cube struck
    // more slowly moves by millimetres before friction and its drag stop it. At 0.2 the cubes that
    // slide as a new batch settles thawed the piles around them over and over, and the stress level
    // cost six times as much at the median (eleven at 0.15); 0.5 gained nothing.
    float WakeSpeed = 0.3f;
    // Friction of every collider, as Bullet combines it (the product of both sides'): Bullet's default.
    float Friction = 0.5f;
};

} // namespace Engine
