#pragma once
#include "rx/Disposable.h"
#include "rx/IDisposable.h"
#include "rx/ObserverList.h"

#include <memory>
#include <utility>

namespace Rx {

// One observer's registration in a source's ObserverList. It watches the source's state weakly:
// disposing after the source is gone does nothing. Dropping the handle without disposing leaves the
// observer subscribed for as long as the source lives.
template <class T>
class ListSubscription final : public IDisposable {
public:
    using Id = typename ObserverList<T>::Id;

    ListSubscription(std::weak_ptr<ObserverList<T>> list, Id id) : _list(std::move(list)), _id(id) {}

    // Subscribes `observer` to `list`, which lives inside the state `owner` shares.
    template <class Owner>
    static DisposablePtr Attach(const std::shared_ptr<Owner>& owner, ObserverList<T>& list, ObserverPtr<T> observer) {
        if (!observer) return Disposable::Empty();
        const Id id = list.Add(std::move(observer));
        return std::make_shared<ListSubscription>(std::shared_ptr<ObserverList<T>>(owner, &list), id);
    }

    void Dispose() override {
        if (_id == 0) return;
        const Id id = std::exchange(_id, 0);
        std::shared_ptr<ObserverList<T>> list = _list.lock();
        _list.reset();
        if (list) list->Remove(id);
    }

private:
    std::weak_ptr<ObserverList<T>> _list;
    Id _id;
};

// Instantiated once, for the value types most streams carry, in CommonStreams.cpp.
extern template class ListSubscription<Unit>;
extern template class ListSubscription<int>;
extern template class ListSubscription<bool>;
extern template class ListSubscription<float>;

} // namespace Rx
