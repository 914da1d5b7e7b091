#pragma once
// Engine-internal: dynamic bodies at rest stop costing anything, and come back as soon as anything
// could move them.
#include "engine/physics/PhysicsTuning.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace Engine {

// Bullet puts a whole island to sleep or none of it, and an island is everything whose bounds touch:
// a pile that new cubes keep landing on never sleeps. Here each dynamic body rests on its own. One
// that has stayed under its sleeping thresholds for FreezeDelay seconds (Bullet's own deactivation
// clock), or that Bullet has put to sleep, freezes: it keeps its place, its pairs and its contact
// points, but it has no mass, so to Bullet it is a static object. It leaves the islands (those of
// the moving bodies around it split off), the solver holds it fixed and the narrowphase skips its
// pairs with other resting objects.
//
// It thaws, mass and all, in the step in which something could move it, before the solver runs, so
// it takes part in that very step:
//  - a moving body touches it: at some contact point the other body moves faster than WakeSpeed
//    (its velocity before this step's gravity, which a body resting on it gains at every step), or
//    overlaps it deeply;
//  - a thawed body pushes on it: from each body thawed by a touch, the push travels on through the
//    contacts of frozen bodies for as long as the part of it that presses into the next body (and,
//    for a body resting on the pushed one, the part that drags it along) stays above WakeSpeed. Each
//    body struck moves on with the share of the pusher's velocity that a collision which does not
//    bounce gives it: a cube landing on a pile wakes a few below it, a heavy bucket a long way
//    ahead. A pile pushed from outside gives way as a whole, not one layer per step;
//  - code calls Wake (forces, velocities, placement, changed properties), or WakeUnsupported when
//    what held the body up may have gone.
class RestingBodies {
public:
    explicit RestingBodies(const PhysicsTuning& tuning);

    // Every rigid body of the world is listed (kinematic ones too: they wake what they touch).
    void Add(btRigidBody& body);
    void Remove(btRigidBody& body);

    bool IsFrozen(const btCollisionObject& object) const;
    // Whether the object is a body of some RestingBodies: static to Bullet while frozen, yet no wall.
    static bool IsListed(const btCollisionObject& object);
    // Thaws the body if it is frozen and activates it; a kinematic body is only activated.
    void Wake(btRigidBody& body);
    // Wake, for a body that may have lost what held it up: at the next step what rests on it wakes
    // too, and what rests on that, and so on up. A body that starts to fall from rest moves too
    // slowly, for as long as it still touches what lies on it, for that to notice.
    void WakeUnsupported(btRigidBody& body);
    // Thaws without activating: the body gets its mass back before code changes its properties.
    void Thaw(btRigidBody& body);

    // Before the islands are built: thaws the frozen bodies that moving bodies touch or push on.
    void WakeTouched(btDispatcher& dispatcher, const btVector3& gravity, btScalar step);
    // Between steps: freezes the dynamic bodies that have rested long enough.
    void FreezeSettled();

    int Count() const { return static_cast<int>(_entries.size()); }
    int FrozenCount() const { return _frozen; }
    // Bodies thawed by touches and pushes since the world was made.
    int64_t ThawedByContact() const { return _thawedByContact; }

private:
    struct Entry {
        btRigidBody* Body = nullptr;
        bool Frozen = false;
        btScalar Mass = 0;
        btVector3 Inertia{0, 0, 0};
    };
    // A body thawed by a push, at the velocity the push gives it, and the mass of what pushes.
    struct Push {
        int Entry;
        btVector3 Velocity;
        btScalar Mass;
        bool Unsupported = false;
    };

    int IndexOf(const btCollisionObject& object) const;
    int FrozenIndex(const btCollisionObject* object) const;
    void Freeze(Entry& entry);
    void ThawEntry(Entry& entry);
    // The velocity at `point` of a body that is not frozen, as it was before this step's gravity.
    static btVector3 VelocityAt(const btRigidBody& body, const btVector3& point, btScalar step);
    void SpreadPushes(const btVector3& up);
    Push Struck(int entry, const btVector3& velocity, btScalar mass) const;

    btScalar _freezeDelay;
    btScalar _wakeSpeed2;
    std::vector<Entry> _entries;
    int _frozen = 0;
    int64_t _thawedByContact = 0;
    // Scratch of WakeTouched, kept to spare the step allocations.
    std::vector<int> _unsupported; // entries woken by WakeUnsupported since the last step
    std::vector<Push> _pushes;
    // Contacts between two listed bodies of which at least one is frozen.
    std::vector<const btPersistentManifold*> _restingContacts;
    std::vector<int> _contactStart; // per entry: first of its resting contacts in _contactList
    std::vector<int> _contactList;  // indices into _restingContacts, grouped by entry
    std::vector<int> _contactCursor;
};

} // namespace Engine
