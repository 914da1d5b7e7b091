#pragma once
// Engine-internal: trigger pairs from one step to the next, and the callbacks they cause.
#include "engine/physics/PhysicsCallbacks.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct ColliderRecord;

class TriggerTracker {
public:
    // Starts collecting the overlaps of a step.
    void BeginStep() { _current.clear(); }
    // An overlap of a trigger with a solid collider found in this step; each pair at most once.
    void Add(ColliderRecord& trigger, ColliderRecord& other);
    // Compares the step's overlaps with the previous step's and delivers enter (new pair), stay
    // (pair kept) and exit (pair gone), pair by pair in the order of registration of the colliders.
    void EndStep();
    // Ends at once every pair of a collider that is going away, delivering the exits it still owes
    // to both sides while the collider is whole.
    void Forget(const ColliderRecord& collider);

private:
    struct Pair {
        uint64_t Key;
        ColliderRecord* Trigger;
        ColliderRecord* Other;
    };
    struct Event {
        PhysicsCallbacks::TriggerEvent Kind;
        ColliderRecord* Trigger;
        ColliderRecord* Other;
    };

    static void Deliver(const Event& event);

    std::vector<Pair> _previous; // sorted by key
    std::vector<Pair> _current;
    std::vector<Event> _events;
};

} // namespace Engine
