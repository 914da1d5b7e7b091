#include "rx/CompositeDisposable.h"

#include "rx/DisposeLogged.h"

#include <algorithm>

namespace Rx {

CompositeDisposable::~CompositeDisposable() { Dispose(); }

void CompositeDisposable::Add(DisposablePtr item) {
    if (!item) return;
    if (_disposed) {
        DisposeLogged(*item);
        return;
    }
    _items.push_back(std::move(item));
}

bool CompositeDisposable::Remove(const DisposablePtr& item) {
    auto found = std::find(_items.begin(), _items.end(), item);
    if (found == _items.end()) return false;
    DisposablePtr removed = std::move(*found);
    _items.erase(found);
    DisposeLogged(*removed);
    return true;
}

void CompositeDisposable::Clear() {
    // Detached first: the items' clean-up may re-enter this bag or destroy it, and must neither see
    // half-disposed contents nor have them pulled from under the loop.
    std::vector<DisposablePtr> items;
    items.swap(_items);
    for (const DisposablePtr& item : items) DisposeLogged(*item);
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    Clear();
}

} // namespace Rx
