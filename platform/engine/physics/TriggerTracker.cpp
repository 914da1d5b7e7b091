/*
 * Turns the trigger overlaps of each physics step into enter, stay and exit callbacks by comparing
 * them with those of the step before. Add gathers the pairs after BeginStep; EndStep sorts them,
 * merges both sorted lists into events, and delivers these only when the merge is done. Forget
 * cuts a departing collider out of the remembered pairs between those comparisons.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Engine {
namespace {

using TriggerEvent = PhysicsCallbacks::TriggerEvent;

// The collider's own object, then the object of the body it is part of (common engines tell both).
void SendToSide(const ColliderRecord& side, TriggerEvent event, Collider& other) {
    GameObject& own = side.Component->GetGameObject();
    PhysicsCallbacks::SendTrigger(own, event, other);
    if (!side.Owner) return;
    GameObject& body = side.Owner->Component->GetGameObject();
    if (&body != &own) PhysicsCallbacks::SendTrigger(body, event, other);
}

} // namespace

void TriggerTracker::Add(ColliderRecord& trigger, ColliderRecord& other) {
    // The trigger's sequence fills the high 32 bits, so keys sort by trigger first, then by the
    // other collider: sequences 2 and 5 give 0x200000005.
    _current.push_back({(uint64_t{trigger.Sequence} << 32) | other.Sequence, &trigger, &other});
}

void TriggerTracker::EndStep() {
    std::sort(_current.begin(), _current.end(), [](const Pair& a, const Pair& b) { return a.Key < b.Key; });
    _events.clear();
    size_t before = 0, now = 0;
    // Merges two sorted lists: previous keys {1, 3} and current {3, 4} give exit 1, stay 3, enter
    // 4.
    while (before < _previous.size() || now < _current.size()) {
        if (now == _current.size() || (before < _previous.size() && _previous[before].Key < _current[now].Key)) {
            _events.push_back({TriggerEvent::Exit, _previous[before].Trigger, _previous[before].Other});
            ++before;
        } else if (before == _previous.size() || _current[now].Key < _previous[before].Key) {
            _events.push_back({TriggerEvent::Enter, _current[now].Trigger, _current[now].Other});
            ++now;
        } else {
            _events.push_back({TriggerEvent::Stay, _current[now].Trigger, _current[now].Other});
            ++before;
            ++now;
        }
    }
    // Swapped before delivery, so a callback that leads to Forget acts on this step's pairs.
    _previous.swap(_current);
    // No collider can go away while these run: destruction inside callbacks waits for the frame's end.
    for (const Event& event : _events) Deliver(event);
}

void TriggerTracker::Forget(const ColliderRecord& collider) {
    std::vector<Event> exits;
    std::erase_if(_previous, [&](const Pair& pair) {
        if (pair.Trigger != &collider && pair.Other != &collider) return false;
        exits.push_back({TriggerEvent::Exit, pair.Trigger, pair.Other});
        return true;
    });
    // Delivered after the erase, so no callback runs while _previous is being changed.
    for (const Event& event : exits) Deliver(event);
}

void TriggerTracker::Deliver(const Event& event) {
    SendToSide(*event.Trigger, event.Kind, *event.Other->Component);
    SendToSide(*event.Other, event.Kind, *event.Trigger->Component);
}

} // namespace Engine
