#include "engine/physics/PhysicsWorld.h"

#include "engine/Runtime.h"
#include "engine/physics/PhysicsSimulation.h"

namespace Engine {
namespace {

std::unique_ptr<PhysicsWorld> g_world;
PhysicsTuning g_tuning;

} // namespace

PhysicsWorld& PhysicsWorld::Current() {
    if (g_world) return *g_world;
    Runtime& runtime = Runtime::Current();
    g_world.reset(new PhysicsWorld());
    runtime.SetPhysicsStepper([](float seconds) { g_world->Step(seconds); });
    runtime.TeardownCallbacks().Add([] {
        Runtime::Current().SetPhysicsStepper(nullptr);
        g_world.reset();
    });
    return *g_world;
}

bool PhysicsWorld::Exists() { return g_world != nullptr; }

PhysicsWorld::PhysicsWorld() : _simulation(std::make_unique<PhysicsSimulation>(g_tuning)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const { return _simulation->Gravity(); }

void PhysicsWorld::SetGravity(const Vector3& gravity) { _simulation->SetGravity(gravity); }

void PhysicsWorld::Step(float seconds) { _simulation->Step(seconds); }

int PhysicsWorld::StepCount() const { return _simulation->StepCount(); }

void PhysicsWorld::SetTuning(const PhysicsTuning& tuning) { g_tuning = tuning; }

const PhysicsTuning& PhysicsWorld::Tuning() { return g_tuning; }

} // namespace Engine
