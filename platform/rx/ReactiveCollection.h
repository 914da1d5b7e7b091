#pragma once
#include "rx/CollectionEvents.h"
#include "rx/Disposable.h"
#include "rx/ListSubscription.h"
#include "rx/Observable.h"
#include "rx/ObserverList.h"
#include "rx/SourceCore.h"
#include "rx/Unit.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Rx {

// An observable list. Every change is reported synchronously: an addition or removal on its own
// stream (with the index), then the new count; Clear reports a reset, then the count if it changed.
// Nothing is replayed to a new subscriber. Like a std::vector, it must not be changed while it is
// being iterated.
template <class T>
class ReactiveCollection {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    ReactiveCollection() : _core(std::make_shared<Core>()) {}
    ReactiveCollection(std::initializer_list<T> items) : _core(std::make_shared<Core>()) { _core->Items = items; }
    ~ReactiveCollection() { SourceCore::Abandon(std::move(_core)); }
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    void Add(T value) { Insert(Count(), std::move(value)); }

    // Throws std::out_of_range unless 0 <= index <= Count().
    void Insert(int index, T value) {
        // Only the state is used from here on: an observer may destroy this collection.
        Core& core = *_core;
        if (index < 0 || index > core.Count()) throw std::out_of_range("ReactiveCollection::Insert: index out of range");
        Pin pin(core);
        core.Items.insert(core.Items.begin() + index, value);
        core.Adds.OnNext(CollectionAddEvent<T>{index, std::move(value)});
        core.CountChanges.OnNext(core.Count());
    }

    // Removes the first item equal to `value`; false when there is none.
    bool Remove(const T& value) {
        auto found = std::find(_core->Items.begin(), _core->Items.end(), value);
        if (found == _core->Items.end()) return false;
        RemoveAt(static_cast<int>(found - _core->Items.begin()));
        return true;
    }

    // Throws std::out_of_range unless 0 <= index < Count().
    void RemoveAt(int index) {
        Core& core = *_core;
        if (index < 0 || index >= core.Count()) throw std::out_of_range("ReactiveCollection::RemoveAt: index out of range");
        Pin pin(core);
        CollectionRemoveEvent<T> removed{index, std::move(core.Items[static_cast<size_t>(index)])};
        core.Items.erase(core.Items.begin() + index);
        core.Removes.OnNext(removed);
        core.CountChanges.OnNext(core.Count());
    }

    void Clear() {
        Core& core = *_core;
        Pin pin(core);
        const bool hadItems = !core.Items.empty();
        core.Items.clear();
        core.Resets.OnNext(Unit{});
        if (hadItems) core.CountChanges.OnNext(core.Count());
    }

    int Count() const { return _core->Count(); }
    bool IsEmpty() const { return _core->Items.empty(); }
    const T& operator[](int index) const { return _core->Items[static_cast<size_t>(index)]; }
    const_iterator begin() const { return _core->Items.begin(); }
    const_iterator end() const { return _core->Items.end(); }
    const std::vector<T>& Items() const { return _core->Items; }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return Observe(&Core::Adds); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return Observe(&Core::Removes); }
    Observable<int> ObserveCountChanged() const { return Observe(&Core::CountChanges); }
    Observable<Unit> ObserveReset() const { return Observe(&Core::Resets); }

private:
    struct Core final : SourceCore {
        std::vector<T> Items;
        ObserverList<CollectionAddEvent<T>> Adds;
        ObserverList<CollectionRemoveEvent<T>> Removes;
        ObserverList<int> CountChanges;
        ObserverList<Unit> Resets;

        int Count() const { return static_cast<int>(Items.size()); }
    };
    using Pin = SourceCore::Pin;

    template <class E>
    Observable<E> Observe(ObserverList<E> Core::*stream) const {
        return Observable<E>([weak = std::weak_ptr<Core>(_core), stream](const ObserverPtr<E>& observer) -> DisposablePtr {
            std::shared_ptr<Core> core = weak.lock();
            if (!core) return Disposable::Empty();
            return ListSubscription<E>::Attach(core, (*core).*stream, observer);
        });
    }

    std::shared_ptr<Core> _core;
};

} // namespace Rx
