// Cubes poured into a walled box, stepped through the engine (headless frames of exactly one
// 0.02 s physics step, so its time includes the frame loop, making the bodies at the first step,
// the transform sync both ways and the trigger pass) and, in the same run, the same bodies stepped
// by a plain Bullet world with the same tuning (the game's unless options change it). Both follow
// the same path to the bit (a warning says when not), so the ratio is the engine's own cost. The
// cubes start at most 2 m up and have all landed after the first second; the figures after it are
// printed too. Prints one line:
//   cubes=500 steps=1000 engine_ms_per_step=1.23 bullet_ms_per_step=1.10 ratio=1.12 landed_engine_ms_per_step=...
#include "engine/Engine.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Physics.h"
#include "cli/CommandLine.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

namespace {

constexpr float kStep = 0.02f;
constexpr int kLandedAfterSteps = 50;
constexpr float kWallHeight = 2.0f;
constexpr float kWallThickness = 0.5f;

struct Pose {
    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
};

struct Scene {
    int Cubes = 500;
    int Steps = 1000;
    float Size = 0.3f;
    float Box = 10.0f;
    uint32_t Seed = 1;
    // The engine's drag law (see Rigidbody), with its defaults.
    float Drag = 0.0f;
    float AngularDrag = 0.05f;
};

// A box: centre and full size.
struct Slab {
    Engine::Vector3 Center;
    Engine::Vector3 Size;
};

// The floor (top face at y = 0) and four walls around the box's inside.
std::vector<Slab> Walls(float box) {
    const float outer = box + 2.0f * kWallThickness;
    const float offset = 0.5f * (box + kWallThickness);
    return {{{0.0f, -0.5f, 0.0f}, {outer, 1.0f, outer}},
            {{-offset, 0.5f * kWallHeight, 0.0f}, {kWallThickness, kWallHeight, outer}},
            {{offset, 0.5f * kWallHeight, 0.0f}, {kWallThickness, kWallHeight, outer}},
            {{0.0f, 0.5f * kWallHeight, -offset}, {box, kWallHeight, kWallThickness}},
            {{0.0f, 0.5f * kWallHeight, offset}, {box, kWallHeight, kWallThickness}}};
}

// k = ceil(sqrt(N / 4)) to a row and k × k to a layer over the central 8 × 8, layers 0.45 apart
// from 0.5 up, each cube with a seeded tilt.
std::vector<Pose> CubePoses(const Scene& scene) {
    Engine::Random::InitState(scene.Seed);
    const int perRow = static_cast<int>(std::ceil(std::sqrt(scene.Cubes / 4.0)));
    const float spacing = 8.0f / static_cast<float>(perRow);
    std::vector<Pose> poses;
    for (int i = 0; i < scene.Cubes; ++i) {
        const int layer = i / (perRow * perRow), row = (i / perRow) % perRow, column = i % perRow;
        const Engine::Vector3 position(-4.0f + (static_cast<float>(column) + 0.5f) * spacing, 0.5f + 0.45f * static_cast<float>(layer),
                                       -4.0f + (static_cast<float>(row) + 0.5f) * spacing);
        const Engine::Vector3 tilt(Engine::Random::Range(-20.0f, 20.0f), Engine::Random::Range(0.0f, 360.0f),
                                   Engine::Random::Range(-20.0f, 20.0f));
        poses.push_back({position, Engine::Math::Euler(tilt)});
    }
    return poses;
}

bool Inside(const Engine::Vector3& position, float box) {
    return std::fabs(position.x) < 0.5f * box && std::fabs(position.z) < 0.5f * box && position.y > 0.0f && position.y < kWallHeight;
}

// CPU time of this thread, in milliseconds: other processes on a shared machine slow neither run down.
double CpuMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) * 1e-6;
}

struct Run {
    double MillisecondsPerStep = 0.0;
    double LandedMillisecondsPerStep = 0.0; // from kLandedAfterSteps on
    int Outside = 0;
    std::vector<Engine::Vector3> Positions; // of the cubes at the end
};

double LandedShare(double milliseconds, const Scene& scene) {
    return scene.Steps > kLandedAfterSteps ? milliseconds / (scene.Steps - kLandedAfterSteps) : 0.0;
}

Run RunEngine(const Scene& scene, const std::vector<Pose>& poses) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::RuntimeOptions options;
    options.Clock = std::make_unique<Engine::FixedStepClock>(kStep);
    Engine::Runtime runtime(std::move(options));
    for (const Slab& wall : Walls(scene.Box)) {
        Engine::GameObject* object = Engine::GameObject::Create("Wall");
        object->GetTransform().SetPosition(wall.Center);
        object->AddComponent<Engine::BoxCollider>()->SetSize(wall.Size);
    }
    std::vector<Engine::Transform*> cubes;
    for (const Pose& pose : poses) {
        Engine::GameObject* cube = Engine::GameObject::Create("Cube");
        cube->GetTransform().SetPositionAndRotation(pose.Position, pose.Rotation);
        cube->GetTransform().SetLocalScale(Engine::Vector3(scene.Size));
        cube->AddComponent<Engine::BoxCollider>();
        auto* body = cube->AddComponent<Engine::Rigidbody>();
        body->SetDrag(scene.Drag);
        body->SetAngularDrag(scene.AngularDrag);
        cubes.push_back(&cube->GetTransform());
    }
    Engine::PhysicsWorld& world = Engine::PhysicsWorld::Current();
    const int before = world.StepCount();
    const double start = CpuMilliseconds();
    double landed = start;
    for (int i = 0; i < scene.Steps; ++i) {
        if (i == kLandedAfterSteps) landed = CpuMilliseconds();
        runtime.RunFrame();
    }
    const double end = CpuMilliseconds();
    if (world.StepCount() - before != scene.Steps) std::fprintf(stderr, "pour: the engine stepped %d times, not %d\n", world.StepCount() - before, scene.Steps);
    Run run{(end - start) / scene.Steps, LandedShare(end - landed, scene), 0, {}};
    for (Engine::Transform* cube : cubes) {
        run.Positions.push_back(cube->Position());
        run.Outside += Inside(run.Positions.back(), scene.Box) ? 0 : 1;
    }
    return run;
}

Run RunBullet(const Scene& scene, const std::vector<Pose>& poses) {
    Engine::BulletWorld world(Engine::PhysicsWorld::Tuning());
    btDiscreteDynamicsWorld& dynamics = world.Dynamics();
    dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (const Slab& wall : Walls(scene.Box)) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(wall.Size.x, wall.Size.y, wall.Size.z) * 0.5f));
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shapes.back().get());
        info.m_startWorldTransform.setOrigin(btVector3(wall.Center.x, wall.Center.y, wall.Center.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.ConfigureStatic(*bodies.back());
        dynamics.addRigidBody(bodies.back().get());
    }
    const size_t firstCube = bodies.size();
    for (const Pose& pose : poses) {
        // One shape per body, as the engine makes them.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(scene.Size, scene.Size, scene.Size) * 0.5f));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
        // The rotation as the transform keeps it (normalised), so both runs start from the same bits.
        const Engine::Quaternion rotation = glm::normalize(pose.Rotation);
        info.m_startWorldTransform = btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                                 btVector3(pose.Position.x, pose.Position.y, pose.Position.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.ConfigureBody(*bodies.back());
        world.AddBody(*bodies.back());
    }
    // The engine's drag, applied by the same law, so both runs take the same path.
    const float linearKeep = std::max(0.0f, 1.0f - scene.Drag * kStep);
    const float angularKeep = std::max(0.0f, 1.0f - scene.AngularDrag * kStep);
    const double start = CpuMilliseconds();
    double landed = start;
    for (int i = 0; i < scene.Steps; ++i) {
        if (i == kLandedAfterSteps) landed = CpuMilliseconds();
        for (size_t b = firstCube; b < bodies.size(); ++b)
            if (bodies[b]->isActive()) {
                bodies[b]->setLinearVelocity(bodies[b]->getLinearVelocity() * linearKeep);
                bodies[b]->setAngularVelocity(bodies[b]->getAngularVelocity() * angularKeep);
            }
        world.Step(kStep);
    }
    const double end = CpuMilliseconds();
    Run run{(end - start) / scene.Steps, LandedShare(end - landed, scene), 0, {}};
    for (size_t i = firstCube; i < bodies.size(); ++i) {
        const btVector3& origin = bodies[i]->getWorldTransform().getOrigin();
        run.Positions.emplace_back(origin.x(), origin.y(), origin.z());
        run.Outside += Inside(run.Positions.back(), scene.Box) ? 0 : 1;
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (i < firstCube) dynamics.removeRigidBody(bodies[i].get());
        else world.RemoveBody(*bodies[i]);
    }
    return run;
}

} // namespace

int main(int argc, char** argv) {
    Scene scene;
    Engine::PhysicsTuning tuning = Engine::PhysicsWorld::Tuning();
    std::string broadphase = tuning.Broadphase == Engine::PhysicsTuning::BroadphaseKind::SweepAndPrune ? "sweep" : "tree";
    int rounds = 3;
    Cli::CommandLine cli{"Pours cubes into a walled box through the engine and through plain Bullet, and compares the step times."};
    cli.Value("--cubes", scene.Cubes, "number of cubes").Positive();
    cli.Value("--steps", scene.Steps, "physics steps of 0.02 s").Positive();
    cli.Value("--size", scene.Size, "side of a cube").Positive();
    cli.Value("--box", scene.Box, "inner width of the walled box").Positive();
    cli.Value("--seed", scene.Seed, "seed of the cubes' tilts");
    cli.Value("--rounds", rounds, "runs of each; the fastest counts").Positive();
    cli.Value("--iterations", tuning.SolverIterations, "solver iterations");
    cli.Value("--friction", tuning.Friction, "friction of every box (Bullet multiplies both sides')");
    cli.Value("--linear-damping", scene.Drag, "drag, by the engine's law").NonNegative();
    cli.Value("--angular-damping", scene.AngularDrag, "angular drag, by the engine's law").NonNegative();
    cli.Value("--freeze-delay", tuning.FreezeDelay, "seconds at rest before a body freezes (0: never)");
    cli.Value("--wake-speed", tuning.WakeSpeed, "speed at a contact that thaws a frozen body, m/s");
    cli.Value("--residual", tuning.SolverResidualThreshold, "solver stops early below this squared residual");
    cli.Value("--broadphase", broadphase, "tree or sweep").OneOf({"tree", "sweep"});
    cli.Value("--split-impulse", tuning.SplitImpulse, "push bodies apart without adding velocity (0 or 1)");
    cli.Value("--sleep-linear", tuning.LinearSleepThreshold, "sleeping threshold, m/s");
    cli.Value("--sleep-angular", tuning.AngularSleepThreshold, "sleeping threshold, rad/s");
    cli.Value("--sleep-delay", tuning.SleepDelay, "seconds below the thresholds before sleeping");
    if (auto exitCode = cli.Parse(argc, argv)) return *exitCode;
    tuning.Broadphase = broadphase == "sweep" ? Engine::PhysicsTuning::BroadphaseKind::SweepAndPrune
                                              : Engine::PhysicsTuning::BroadphaseKind::DynamicTree;
    Engine::PhysicsWorld::SetTuning(tuning);

    const std::vector<Pose> poses = CubePoses(scene);
    Run engine, bullet;
    for (int round = 0; round < rounds; ++round) {
        const Run engineRun = RunEngine(scene, poses);
        const Run bulletRun = RunBullet(scene, poses);
        if (round == 0 || engineRun.MillisecondsPerStep < engine.MillisecondsPerStep) engine = engineRun;
        if (round == 0 || bulletRun.MillisecondsPerStep < bullet.MillisecondsPerStep) bullet = bulletRun;
    }
    int differing = 0;
    for (size_t i = 0; i < engine.Positions.size(); ++i) differing += engine.Positions[i] != bullet.Positions[i] ? 1 : 0;
    // Both runs step the same bodies the same way; a difference means they no longer measure the same work.
    if (differing) std::fprintf(stderr, "pour: %d cubes ended elsewhere in the engine than in plain Bullet\n", differing);
    if (engine.Outside || bullet.Outside)
        std::fprintf(stderr, "pour: cubes outside the box at the end: engine %d, bullet %d\n", engine.Outside, bullet.Outside);
    std::printf("cubes=%d steps=%d engine_ms_per_step=%.3f bullet_ms_per_step=%.3f ratio=%.2f landed_engine_ms_per_step=%.3f "
                "landed_bullet_ms_per_step=%.3f\n",
                scene.Cubes, scene.Steps, engine.MillisecondsPerStep, bullet.MillisecondsPerStep,
                engine.MillisecondsPerStep / bullet.MillisecondsPerStep, engine.LandedMillisecondsPerStep, bullet.LandedMillisecondsPerStep);
    return 0;
}
