#pragma once
#include "rx/IObserver.h"
#include "rx/Unit.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Rx {

// The observers of one stream, in subscription order, and the delivery loop every source uses.
//
// Delivery tolerates anything an observer does to the list meanwhile: an observer removed during a
// delivery is not called again, even later in the same delivery; an observer added during a
// delivery is first called by the next one. Removed entries keep their observer alive until the
// outermost delivery returns, since the observer may be the one running. An exception escaping an
// observer is logged as unhandled and the delivery goes on.
//
// The list does not keep itself alive: the source pins its state around every delivery.
template <class T>
class ObserverList {
public:
    using Id = uint64_t;

    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    Id Add(ObserverPtr<T> observer) {
        const Id id = _nextId++;
        _entries.push_back({id, false, std::move(observer)});
        ++_live;
        return id;
    }

    void Remove(Id id) {
        // Ids only grow and entries keep their order, so the entries stay sorted by id.
        auto found = std::lower_bound(_entries.begin(), _entries.end(), id,
                                      [](const Entry& entry, Id key) { return entry.EntryId < key; });
        if (found == _entries.end() || found->EntryId != id || found->Removed) return;
        --_live;
        if (_depth > 0) {
            found->Removed = true;
            _hasHoles = true;
            return;
        }
        // Released after the erase: its destructor may reach back into this list.
        ObserverPtr<T> released = std::move(found->Observer);
        _entries.erase(found);
    }

    void RemoveAll() {
        _live = 0;
        if (_depth > 0) {
            for (Entry& entry : _entries) entry.Removed = true;
            _hasHoles = !_entries.empty();
            return;
        }
        std::vector<Entry> released;
        released.swap(_entries);
    }

    int Count() const { return _live; }
    bool IsDelivering() const { return _depth > 0; }

    // Delivers to every observer present at the start.
    void OnNext(const T& value) {
        Deliver([&value](IObserver<T>& observer) { observer.OnNext(value); }, false);
    }

    // Like OnNext, but a nested OnNextLatest (an observer publishing again) supersedes this delivery:
    // the observers not reached yet get only the newer value, so nobody ends on a stale one.
    void OnNextLatest(const T& value) {
        Deliver([&value](IObserver<T>& observer) { observer.OnNext(value); }, true);
    }

    void OnError(const std::exception_ptr& error) {
        Deliver([&error](IObserver<T>& observer) { observer.OnError(error); }, false);
    }

    void OnCompleted() {
        Deliver([](IObserver<T>& observer) { observer.OnCompleted(); }, false);
    }

    // Delivers to one observer, as part of the list: removals meanwhile are deferred the same way.
    void OnNextOne(IObserver<T>& observer, const T& value) {
        Scope scope(*this);
        try {
            observer.OnNext(value);
        } catch (...) {
            Engine::Debug::LogUnhandled(std::current_exception());
        }
    }

private:
    struct Entry {
        Id EntryId;
        bool Removed;
        ObserverPtr<T> Observer;
    };

    class Scope {
    public:
        explicit Scope(ObserverList& list) : _list(list) { ++list._depth; }
        ~Scope() {
            if (--_list._depth == 0 && _list._hasHoles) _list.Compact();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ObserverList& _list;
    };

    template <class Call>
    void Deliver(const Call& call, bool supersedable) {
        Scope scope(*this);
        const uint32_t generation = ++_generation;
        // Entries added meanwhile lie beyond `count`; indices stay valid because nothing is erased
        // while a delivery runs (the vector may grow, the observers themselves never move).
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (supersedable && _generation != generation) break;
            if (_entries[i].Removed) continue;
            IObserver<T>& observer = *_entries[i].Observer;
            try {
                call(observer);
            } catch (...) {
                Engine::Debug::LogUnhandled(std::current_exception());
            }
        }
    }

    void Compact() {
        _hasHoles = false;
        std::vector<ObserverPtr<T>> released;
        size_t write = 0;
        for (size_t read = 0; read < _entries.size(); ++read) {
            if (_entries[read].Removed) {
                released.push_back(std::move(_entries[read].Observer));
                continue;
            }
            if (write != read) _entries[write] = std::move(_entries[read]);
            ++write;
        }
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(write), _entries.end());
        // `released` dies last, once the list is consistent: observer destructors may re-enter it.
    }

    std::vector<Entry> _entries;
    Id _nextId = 1;
    int _live = 0;
    int _depth = 0;
    uint32_t _generation = 0;
    bool _hasHoles = false;
};

// Instantiated once, for the value types most streams carry, in CommonStreams.cpp.
extern template class ObserverList<Unit>;
extern template class ObserverList<int>;
extern template class ObserverList<bool>;
extern template class ObserverList<float>;

} // namespace Rx
