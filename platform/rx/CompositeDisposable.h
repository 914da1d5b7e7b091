#pragma once
#include "rx/IDisposable.h"

#include <vector>

namespace Rx {

// A bag of disposables. Clear disposes the contents and leaves the bag usable; Dispose disposes them
// and retires the bag, so anything added later is disposed at once. Destroying the bag disposes it.
//
// Disposing an item may run arbitrary code (an observer's clean-up, another bag's Clear); that code
// may add to, clear, or even destroy this bag while it is being cleared.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() override;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    // Null items are ignored.
    void Add(DisposablePtr item);
    // Disposes and drops `item`; false when the bag does not hold it.
    bool Remove(const DisposablePtr& item);
    void Clear();
    void Dispose() override;

    int Count() const { return static_cast<int>(_items.size()); }
    bool IsDisposed() const { return _disposed; }

private:
    std::vector<DisposablePtr> _items;
    bool _disposed = false;
};

} // namespace Rx
