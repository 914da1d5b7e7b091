#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <deque>

namespace Engine {

// The moments of a frame at which code outside behaviours can run (see Runtime::RunFrame).
enum class LoopTiming : uint8_t {
    FixedUpdate, // each 0.02 s physics step, after the behaviours' FixedUpdate
    Update,      // each frame, after the behaviours' Update
    LateUpdate,  // each frame, after the behaviours' LateUpdate
    EndOfFrame,  // each frame, after rendering and before deferred destruction
    Count
};

// A list of callbacks that tolerates additions and removals while it runs: a callback added during a
// run is first called at the next run; a callback removed during a run is not called again.
// An exception escaping a callback is logged as unhandled and the run goes on.
class CallbackList {
public:
    using Id = uint64_t;
    Id Add(std::function<void()> callback);
    void Remove(Id id);
    void Invoke();
    size_t Count() const { return _live; }

private:
    struct Entry {
        Id EntryId;
        std::function<void()> Callback;
    };
    void Compact();

    std::deque<Entry> _entries; // a deque: adding never moves an entry whose callback is running
    Id _nextId = 1;
    size_t _live = 0;
    int _running = 0;
    bool _hasHoles = false;
};

// Owns one registration in a CallbackList; disposing (or destroying) it removes the callback.
// Safe to dispose after the list is gone.
class LoopSubscription {
public:
    LoopSubscription() = default;
    LoopSubscription(std::weak_ptr<CallbackList> list, CallbackList::Id id) : _list(std::move(list)), _id(id) {}
    LoopSubscription(LoopSubscription&& other) noexcept : _list(std::move(other._list)), _id(other._id) { other._id = 0; }
    LoopSubscription& operator=(LoopSubscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            _list = std::move(other._list);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    LoopSubscription(const LoopSubscription&) = delete;
    LoopSubscription& operator=(const LoopSubscription&) = delete;
    ~LoopSubscription() { Dispose(); }

    void Dispose() {
        if (_id == 0) return;
        if (auto list = _list.lock()) list->Remove(_id);
        _id = 0;
        _list.reset();
    }
    bool IsActive() const { return _id != 0 && !_list.expired(); }

private:
    std::weak_ptr<CallbackList> _list;
    CallbackList::Id _id = 0;
};

// Access to the running engine's frame timings. Requires a live Runtime.
class PlayerLoop {
public:
    // Calls `callback` at every occurrence of `timing` until the subscription is disposed.
    static LoopSubscription Subscribe(LoopTiming timing, std::function<void()> callback);
};

} // namespace Engine
