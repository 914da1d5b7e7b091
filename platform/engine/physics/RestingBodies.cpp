#include "engine/physics/RestingBodies.h"

namespace Engine {
namespace {

// Bodies resting on each other overlap by millimetres; a body that overlaps a frozen one by more has
// run into it, however slowly (a bucket that turns its walls into a pile).
constexpr btScalar kWakeDepth = 0.02f;
// The mass of what pushes without being pushed back: kinematic bodies.
constexpr btScalar kUnstoppable = BT_LARGE_FLOAT;

} // namespace

RestingBodies::RestingBodies(const PhysicsTuning& tuning)
    : _freezeDelay(tuning.FreezeDelay),
      _wakeSpeed2(tuning.WakeSpeed * tuning.WakeSpeed) {}

bool RestingBodies::IsListed(const btCollisionObject& object) {
    return object.getInternalType() == btCollisionObject::CO_RIGID_BODY && object.getUserIndex3() >= 0;
}

void RestingBodies::Add(btRigidBody& body) {
    body.setUserIndex3(static_cast<int>(_entries.size()));
    _entries.push_back({&body});
}

void RestingBodies::Remove(btRigidBody& body) {
    const int index = IndexOf(body);
    if (index < 0) return;
    // It leaves as it came: with its mass.
    ThawEntry(_entries[static_cast<size_t>(index)]);
    std::swap(_entries[static_cast<size_t>(index)], _entries.back());
    _entries[static_cast<size_t>(index)].Body->setUserIndex3(index);
    _entries.pop_back();
    body.setUserIndex3(-1);
    // The entries of the last place and of this one are not the bodies they were.
    const int moved = static_cast<int>(_entries.size());
    std::erase_if(_unsupported, [&](int& entry) {
        if (entry == index) return true;
        if (entry == moved) entry = index;
        return false;
    });
}

int RestingBodies::IndexOf(const btCollisionObject& object) const {
    const int index = object.getUserIndex3();
    if (index < 0 || index >= static_cast<int>(_entries.size()) || _entries[static_cast<size_t>(index)].Body != &object) return -1;
    return index;
}

int RestingBodies::FrozenIndex(const btCollisionObject* object) const {
    // Frozen bodies are static to Bullet: the flag, at hand in the object, settles most contacts.
    if (!object || !object->isStaticObject() || !IsListed(*object)) return -1;
    const int index = IndexOf(*object);
    return index >= 0 && _entries[static_cast<size_t>(index)].Frozen ? index : -1;
}

bool RestingBodies::IsFrozen(const btCollisionObject& object) const { return FrozenIndex(&object) >= 0; }

void RestingBodies::Thaw(btRigidBody& body) {
    if (const int index = IndexOf(body); index >= 0) ThawEntry(_entries[static_cast<size_t>(index)]);
}

void RestingBodies::Wake(btRigidBody& body) {
    Thaw(body);
    body.activate(true);
}

void RestingBodies::WakeUnsupported(btRigidBody& body) {
    Wake(body);
    if (const int index = IndexOf(body); index >= 0 && !body.isStaticOrKinematicObject()) _unsupported.push_back(index);
}

void RestingBodies::Freeze(Entry& entry) {
    btRigidBody& body = *entry.Body;
    entry.Mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    entry.Inertia = body.getLocalInertia();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    // No mass: a static object to the islands, the solver and the narrowphase, in place.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.updateInertiaTensor();
    body.forceActivationState(ISLAND_SLEEPING);
    entry.Frozen = true;
    ++_frozen;
}

void RestingBodies::ThawEntry(Entry& entry) {
    if (!entry.Frozen) return;
    btRigidBody& body = *entry.Body;
    // Also gives the body its weight back: Bullet keeps gravity as an acceleration.
    body.setMassProps(entry.Mass, entry.Inertia);
    body.updateInertiaTensor();
    entry.Frozen = false;
    --_frozen;
}

void RestingBodies::FreezeSettled() {
    if (_freezeDelay <= 0) return;
    for (Entry& entry : _entries) {
        btRigidBody& body = *entry.Body;
        if (entry.Frozen || body.isStaticOrKinematicObject()) continue;
        const int state = body.getActivationState();
        // Out of the simulation, or never to rest.
        if (state == DISABLE_SIMULATION || state == DISABLE_DEACTIVATION) continue;
        if (state == ISLAND_SLEEPING || body.getDeactivationTime() >= _freezeDelay) Freeze(entry);
    }
}

// A body struck at `velocity` by one of `mass` moves on with the share of that velocity a collision
// that does not bounce gives it; it passes the push on as if it had the striker's mass, so a push
// fades fast from a cube that lands on a pile and travels far from a heavy bucket (a kinematic body,
// which nothing stops, passes its whole velocity on). What bears the push from below, the floor
// under a column, is not weighed: waking a few bodies too many only costs a little time.
RestingBodies::Push RestingBodies::Struck(int entry, const btVector3& velocity, btScalar mass) const {
    if (mass >= kUnstoppable) return {entry, velocity, mass};
    const btScalar struck = _entries[static_cast<size_t>(entry)].Mass;
    return {entry, velocity * (mass / (mass + struck)), mass};
}

btVector3 RestingBodies::VelocityAt(const btRigidBody& body, const btVector3& point, btScalar step) {
    btVector3 velocity = body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition());
    if (!body.isKinematicObject()) velocity -= body.getGravity() * body.getLinearFactor() * step;
    return velocity;
}

void RestingBodies::WakeTouched(btDispatcher& dispatcher, const btVector3& gravity, btScalar step) {
    _pushes.clear();
    for (const int entry : _unsupported) _pushes.push_back({entry, btVector3(0, 0, 0), 0, true});
    _unsupported.clear();
    if (_frozen == 0) return;
    _restingContacts.clear();
    // Which bodies are frozen does not change while the contacts are read: every contact is seen as
    // the step found it, whatever comes before it in the list.
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const int frozen0 = FrozenIndex(manifold->getBody0()), frozen1 = FrozenIndex(manifold->getBody1());
        if (frozen0 < 0 && frozen1 < 0) continue;
        if (IsListed(*manifold->getBody0()) && IsListed(*manifold->getBody1())) _restingContacts.push_back(manifold);
        if (frozen0 >= 0 && frozen1 >= 0) continue;
        const bool frozenIs0 = frozen0 >= 0;
        const btRigidBody* mover = btRigidBody::upcast(frozenIs0 ? manifold->getBody1() : manifold->getBody0());
        // Static colliders and sleeping bodies move nothing.
        if (!mover || !mover->isActive() || mover->isStaticObject()) continue;
        btVector3 fastest(0, 0, 0);
        btScalar fastest2 = 0;
        bool deep = false;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const btVector3 velocity = VelocityAt(*mover, frozenIs0 ? point.getPositionWorldOnB() : point.getPositionWorldOnA(), step);
            if (velocity.length2() > fastest2) {
                fastest2 = velocity.length2();
                fastest = velocity;
            }
            deep = deep || point.getDistance() < -kWakeDepth;
        }
        if (fastest2 <= _wakeSpeed2 && !deep) continue;
        const int struck = frozenIs0 ? frozen0 : frozen1;
        const btScalar moverMass = mover->getInvMass() > 0 ? 1 / mover->getInvMass() : kUnstoppable;
        _pushes.push_back(Struck(struck, fastest, moverMass));
    }
    if (_pushes.empty()) return;
    for (const Push& push : _pushes) {
        Entry& entry = _entries[static_cast<size_t>(push.Entry)];
        if (!entry.Frozen) continue;
        ThawEntry(entry);
        entry.Body->activate(true);
        ++_thawedByContact;
    }
    const btScalar gravityLength = gravity.length();
    SpreadPushes(gravityLength > 0 ? -gravity / gravityLength : btVector3(0, 0, 0));
}

void RestingBodies::SpreadPushes(const btVector3& up) {
    if (_restingContacts.empty()) return;
    // The contacts of frozen bodies, grouped by body.
    const size_t count = _entries.size();
    _contactStart.assign(count + 1, 0);
    for (const btPersistentManifold* manifold : _restingContacts) {
        ++_contactStart[static_cast<size_t>(IndexOf(*manifold->getBody0())) + 1];
        ++_contactStart[static_cast<size_t>(IndexOf(*manifold->getBody1())) + 1];
    }
    for (size_t i = 1; i <= count; ++i) _contactStart[i] += _contactStart[i - 1];
    _contactList.resize(static_cast<size_t>(_contactStart[count]));
    _contactCursor.assign(_contactStart.begin(), _contactStart.end() - 1);
    for (size_t m = 0; m < _restingContacts.size(); ++m) {
        const btPersistentManifold& manifold = *_restingContacts[m];
        for (const btCollisionObject* body : {manifold.getBody0(), manifold.getBody1()})
            _contactList[static_cast<size_t>(_contactCursor[static_cast<size_t>(IndexOf(*body))]++)] = static_cast<int>(m);
    }
    // Breadth first from the bodies thawed by touches; the list grows as the push travels.
    for (size_t next = 0; next < _pushes.size(); ++next) {
        const Push push = _pushes[next];
        const size_t from = static_cast<size_t>(push.Entry);
        for (int k = _contactStart[from]; k < _contactStart[from + 1]; ++k) {
            const btPersistentManifold& manifold = *_restingContacts[static_cast<size_t>(_contactList[static_cast<size_t>(k)])];
            const bool otherIs1 = IndexOf(*manifold.getBody0()) == push.Entry;
            const int other = IndexOf(otherIs1 ? *manifold.getBody1() : *manifold.getBody0());
            Entry& entry = _entries[static_cast<size_t>(other)];
            if (!entry.Frozen) continue;
            // Bullet's normal points from body 1 to body 0: into the other body it is reversed when that is body 1.
            const btVector3 into = manifold.getContactPoint(0).m_normalWorldOnB * (otherIs1 ? btScalar(-1) : btScalar(1));
            const bool restsOnIt = into.dot(up) > btScalar(0.5);
            const btScalar pressing = push.Velocity.dot(into);
            btVector3 passed = into * std::max(pressing, btScalar(0));
            // What rests on a moving body goes along with it.
            if (restsOnIt) passed += push.Velocity - into * pressing;
            const bool unsupported = push.Unsupported && restsOnIt;
            if (!unsupported && passed.length2() <= _wakeSpeed2) continue;
            Push pushed = Struck(other, passed, push.Mass);
            pushed.Unsupported = unsupported;
            ThawEntry(entry);
            entry.Body->activate(true);
            ++_thawedByContact;
            _pushes.push_back(pushed);
        }
    }
}

} // namespace Engine
