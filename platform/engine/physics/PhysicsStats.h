#pragma once

namespace Engine {

// Figures of the physics for benchmarks; no Bullet type shows here.
class PhysicsStats {
public:
    // CPU time spent inside Bullet's own steps so far, by every world of the process.
    static double BulletStepCpuSeconds();
};

} // namespace Engine
