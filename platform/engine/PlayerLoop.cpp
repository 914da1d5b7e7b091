#include "engine/PlayerLoop.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <vector>

namespace Engine {

CallbackList::Id CallbackList::Add(std::function<void()> callback) {
    Id id = _nextId++;
    _entries.push_back({id, std::move(callback)});
    ++_live;
    return id;
}

void CallbackList::Remove(Id id) {
    auto found = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.EntryId == id; });
    if (found == _entries.end()) return;
    --_live;
    if (_running > 0) {
        // Keep indices stable while a run is in progress; the hole is closed afterwards.
        found->EntryId = 0;
        _hasHoles = true;
        // The callback may be the one running right now: release it only after the run.
    } else {
        // Destroy the callback only after the list is consistent again: its destructor may
        // dispose other subscriptions of this same list.
        std::function<void()> released = std::move(found->Callback);
        _entries.erase(found);
    }
}

void CallbackList::Invoke() {
    ++_running;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].EntryId == 0) continue;
        try {
            _entries[i].Callback();
        } catch (...) {
            Debug::LogUnhandled(std::current_exception());
        }
    }
    --_running;
    if (_running == 0 && _hasHoles) Compact();
}

void CallbackList::Compact() {
    std::vector<std::function<void()>> released;
    for (Entry& entry : _entries)
        if (entry.EntryId == 0) released.push_back(std::move(entry.Callback));
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.EntryId == 0; }),
                   _entries.end());
    _hasHoles = false;
    // `released` goes out of scope here, after the list is whole.
}

LoopSubscription PlayerLoop::Subscribe(LoopTiming timing, std::function<void()> callback) {
    auto& list = Runtime::Current().LoopList(timing);
    CallbackList::Id id = list->Add(std::move(callback));
    return LoopSubscription(list, id);
}

} // namespace Engine
