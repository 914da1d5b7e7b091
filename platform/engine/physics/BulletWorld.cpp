#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsStats.h"

#include <algorithm>
#include <ctime>

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>

namespace Engine {
namespace {

std::unique_ptr<btBroadphaseInterface> MakeBroadphase(const PhysicsTuning& tuning) {
    if (tuning.Broadphase == PhysicsTuning::BroadphaseKind::SweepAndPrune) {
        const btVector3 extent(tuning.SweepExtent, tuning.SweepExtent, tuning.SweepExtent);
        return std::make_unique<btAxisSweep3>(-extent, extent, static_cast<unsigned short>(std::clamp(tuning.SweepMaxObjects, 2, 65534)));
    }
    return std::make_unique<btDbvtBroadphase>();
}

} // namespace

BulletWorld::BulletWorld(const PhysicsTuning& tuning)
    : _tuning(tuning),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(MakeBroadphase(tuning)),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _configuration.get())) {
    btContactSolverInfo& solver = _dynamics->getSolverInfo();
    solver.m_numIterations = tuning.SolverIterations;
    solver.m_splitImpulse = tuning.SplitImpulse ? 1 : 0;
    solver.m_leastSquaresResidualThreshold = tuning.SolverResidualThreshold;
    // Bullet's default order of constraints is fixed, which keeps a seeded run repeatable.
    solver.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    // Sleeping bodies keep their bounds; only moving ones need new ones each step.
    _dynamics->setForceUpdateAllAabbs(false);
    // A process-wide value in Bullet; every world of the process shares the tuning's delay.
    gDeactivationTime = tuning.SleepDelay;
}

BulletWorld::~BulletWorld() {
    // Whatever the owner left in the world is not ours to delete, only to detach.
    for (int i = _dynamics->getNumCollisionObjects() - 1; i >= 0; --i)
        _dynamics->removeCollisionObject(_dynamics->getCollisionObjectArray()[i]);
}

bool BulletWorld::HasRoom() const {
    if (_tuning.Broadphase != PhysicsTuning::BroadphaseKind::SweepAndPrune) return true;
    // One handle of the sweep is its sentinel.
    return _dynamics->getNumCollisionObjects() < std::clamp(_tuning.SweepMaxObjects, 2, 65534) - 1;
}

void BulletWorld::ConfigureBody(btRigidBody& body) const {
    body.setSleepingThresholds(_tuning.LinearSleepThreshold, _tuning.AngularSleepThreshold);
}

void BulletWorld::SetPairFilter(btOverlapFilterCallback* filter) {
    _dynamics->getPairCache()->setOverlapFilterCallback(filter);
}

namespace {
double g_stepCpuSeconds = 0.0;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
} // namespace

void BulletWorld::Step(float seconds) {
    const double start = ThreadCpuSeconds();
    _dynamics->stepSimulation(seconds, 0, seconds);
    g_stepCpuSeconds += ThreadCpuSeconds() - start;
}

double BulletWorld::StepCpuSeconds() { return g_stepCpuSeconds; }

double PhysicsStats::BulletStepCpuSeconds() { return g_stepCpuSeconds; }

} // namespace Engine
