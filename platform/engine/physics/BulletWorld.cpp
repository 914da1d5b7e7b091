#include "engine/physics/BulletWorld.h"

#include <algorithm>
#include <ctime>

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>

namespace Engine {
namespace {

// The sweep rounds bounds outwards to steps of its extent / 65535: two objects it pairs may be this
// many steps apart in exact bounds (a little more than the two it may add on each side).
constexpr float kSweepSlackSteps = 6.0f;

std::unique_ptr<btBroadphaseInterface> MakeBroadphase(const PhysicsTuning& tuning) {
    if (tuning.Broadphase == PhysicsTuning::BroadphaseKind::SweepAndPrune) {
        const btVector3 extent(tuning.SweepExtent, tuning.SweepExtent, tuning.SweepExtent);
        return std::make_unique<btAxisSweep3>(-extent, extent, static_cast<unsigned short>(std::clamp(tuning.SweepMaxObjects, 2, 65534)));
    }
    return std::make_unique<btDbvtBroadphase>();
}

// Bullet's step, with the resting bodies woken once the contacts are known.
class RestingDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    RestingDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* configuration, RestingBodies& resting)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _resting(resting) {}

protected:
    // After the narrowphase, before the islands: a body thawed here is solved in this very step.
    void calculateSimulationIslands() override {
        _resting.WakeTouched(*getDispatcher(), getGravity(), getDispatchInfo().m_timeStep);
        btDiscreteDynamicsWorld::calculateSimulationIslands();
    }

private:
    RestingBodies& _resting;
};

// Collects the sweep's handles of the objects whose bounds meet a box.
struct CandidateCollector final : btBroadphaseAabbCallback {
    std::vector<btBroadphaseProxy*>* Candidates = nullptr;
    const btCollisionObject* Self = nullptr;

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object != Self && object->getBroadphaseHandle()) Candidates->push_back(object->getBroadphaseHandle());
        return true;
    }
};

} // namespace

BulletWorld::BulletWorld(const PhysicsTuning& tuning)
    : _tuning(tuning),
      _resting(tuning),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(MakeBroadphase(tuning)),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _dynamics(std::make_unique<RestingDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _configuration.get(), _resting)) {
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
    for (int i = _dynamics->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = _dynamics->getCollisionObjectArray()[i];
        if (btRigidBody* body = btRigidBody::upcast(object)) _resting.Remove(*body);
        _dynamics->removeCollisionObject(object);
    }
}

bool BulletWorld::HasRoom() const {
    if (_tuning.Broadphase != PhysicsTuning::BroadphaseKind::SweepAndPrune) return true;
    // One handle of the sweep is its sentinel.
    return _dynamics->getNumCollisionObjects() < std::clamp(_tuning.SweepMaxObjects, 2, 65534) - 1;
}

void BulletWorld::ConfigureBody(btRigidBody& body) const {
    body.setSleepingThresholds(_tuning.LinearSleepThreshold, _tuning.AngularSleepThreshold);
    body.setFriction(_tuning.Friction);
}

void BulletWorld::ConfigureStatic(btCollisionObject& object) const { object.setFriction(_tuning.Friction); }

void BulletWorld::SetPairFilter(btOverlapFilterCallback* filter) {
    _filter = filter;
    _dynamics->getPairCache()->setOverlapFilterCallback(filter);
}

void BulletWorld::AddBody(btRigidBody& body) {
    _dynamics->addRigidBody(&body);
    _resting.Add(body);
    ++_bodiesAdded;
}

void BulletWorld::RemoveBody(btRigidBody& body) {
    _resting.Remove(body);
    _dynamics->removeRigidBody(&body);
    ++_bodiesRemoved;
}

bool BulletWorld::SweepCovers(const btVector3& min, const btVector3& max) const {
    if (_tuning.Broadphase != PhysicsTuning::BroadphaseKind::SweepAndPrune) return false;
    const btScalar inside = _tuning.SweepExtent * btScalar(0.99);
    for (int axis = 0; axis < 3; ++axis)
        if (min[axis] < -inside || max[axis] > inside) return false;
    return true;
}

void BulletWorld::RepairPairs(btCollisionObject& object, bool newShape) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    _dynamics->updateSingleAabb(&object);
    const btScalar slack = kSweepSlackSteps * 2 * _tuning.SweepExtent / 65535;
    const btVector3 reach(slack, slack, slack);
    const btVector3 min = proxy->m_aabbMin - reach, max = proxy->m_aabbMax + reach;
    if (!SweepCovers(min, max)) {
        // The tree, or bounds at the edge of the sweep, where it cannot say which pairs exist: the
        // object's broadphase entry is made again (its place in the world's lists stays).
        _dynamics->refreshBroadphaseProxy(&object);
        return;
    }
    // The sweep pairs exactly the objects whose rounded bounds overlap, all of them near these.
    _candidates.clear();
    CandidateCollector collector;
    collector.Candidates = &_candidates;
    collector.Self = &object;
    _broadphase->aabbTest(min, max, collector);
    auto& sweep = static_cast<btAxisSweep3&>(*_broadphase);
    btOverlappingPairCache& pairs = *_dynamics->getPairCache();
    for (btBroadphaseProxy* other : _candidates) {
        btBroadphasePair* pair = pairs.findPair(proxy, other);
        const bool accepted = _filter ? _filter->needBroadphaseCollision(proxy, other)
                                      : (proxy->m_collisionFilterGroup & other->m_collisionFilterMask) &&
                                            (other->m_collisionFilterGroup & proxy->m_collisionFilterMask);
        const bool wanted = accepted && sweep.testAabbOverlap(proxy, other);
        if (pair && (newShape || !wanted)) {
            pairs.removeOverlappingPair(proxy, other, _dispatcher.get());
            pair = nullptr;
        }
        if (!pair && wanted) pairs.addOverlappingPair(proxy, other);
    }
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
    // Before the step rather than after it, so that the last step a body moved in is also the last
    // one whose pose its owner read back.
    _resting.FreezeSettled();
    _dynamics->stepSimulation(seconds, 0, seconds);
    g_stepCpuSeconds += ThreadCpuSeconds() - start;
}

double BulletWorld::StepCpuSeconds() { return g_stepCpuSeconds; }

double PhysicsStats::BulletStepCpuSeconds() { return g_stepCpuSeconds; }

PhysicsFigures BulletWorld::Figures() const {
    PhysicsFigures figures;
    figures.Bodies = _resting.Count();
    figures.FrozenBodies = _resting.FrozenCount();
    const btCollisionObjectArray& objects = _dynamics->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->isActive() && !objects[i]->isStaticOrKinematicObject()) ++figures.AwakeBodies;
    const btDispatcher& dispatcher = *_dynamics->getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = const_cast<btDispatcher&>(dispatcher).getManifoldByIndexInternal(i);
        // The narrowphase skips pairs of which neither side is awake.
        if (!manifold->getBody0()->isActive() && !manifold->getBody1()->isActive()) continue;
        ++figures.Manifolds;
        figures.ContactPoints += manifold->getNumContacts();
    }
    figures.BodiesAdded = _bodiesAdded;
    figures.BodiesRemoved = _bodiesRemoved;
    figures.ThawedByContact = _resting.ThawedByContact();
    return figures;
}

} // namespace Engine
