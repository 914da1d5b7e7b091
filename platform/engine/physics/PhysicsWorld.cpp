/*
 * Ties one simulation to the running engine: the constructor hooks Step into the frame loop and
 * the destructor unhooks it. Gravity, steps and step counts pass straight through to the
 * simulation. Tuning sits in a process-wide value that a world takes at construction, so it must
 * be set before the world is first asked for.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/Runtime.h"
#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/PhysicsStats.h"

#include <stdexcept>

namespace Engine {
namespace {

PhysicsTuning g_tuning;

} // namespace

PhysicsWorld& PhysicsWorld::Current() {
    PhysicsWorld* world = Runtime::Current().Services().Get<PhysicsWorld>();
    if (!world) throw std::logic_error("the physics world is gone: the engine is being torn down");
    return *world;
}

bool PhysicsWorld::Exists() {
    return Runtime::HasCurrent() && Runtime::Current().Services().Find<PhysicsWorld>() != nullptr;
}

// The stepper captures this, so it must not outlive the world; the destructor clears it.
PhysicsWorld::PhysicsWorld() : _simulation(std::make_unique<PhysicsSimulation>(g_tuning)) {
    Runtime::Current().SetPhysicsStepper([this](float seconds) { Step(seconds); });
}

PhysicsWorld::~PhysicsWorld() { Runtime::Current().SetPhysicsStepper(nullptr); }

Vector3 PhysicsWorld::Gravity() const { return _simulation->Gravity(); }

void PhysicsWorld::SetGravity(const Vector3& gravity) { _simulation->SetGravity(gravity); }

void PhysicsWorld::Step(float seconds) { _simulation->Step(seconds); }

int PhysicsWorld::StepCount() const { return _simulation->StepCount(); }

void PhysicsWorld::SetTuning(const PhysicsTuning& tuning) { g_tuning = tuning; }

const PhysicsTuning& PhysicsWorld::Tuning() { return g_tuning; }

PhysicsFigures PhysicsStats::Current() {
    // Asking for Current first would make a world just to report on it.
    if (!PhysicsWorld::Exists()) return {};
    return PhysicsWorld::Current().Simulation().Figures();
}

} // namespace Engine
