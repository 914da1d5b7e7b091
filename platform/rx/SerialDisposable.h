#pragma once
#include "rx/IDisposable.h"

namespace Rx {

// Holds one disposable at a time: setting a new one disposes the previous one. Once disposed, every
// later Set disposes its argument at once. Destroying it disposes the current one.
class SerialDisposable final : public IDisposable {
public:
    SerialDisposable() = default;
    ~SerialDisposable() override;
    SerialDisposable(const SerialDisposable&) = delete;
    SerialDisposable& operator=(const SerialDisposable&) = delete;

    void Set(DisposablePtr next);
    const DisposablePtr& Get() const { return _current; }
    void Dispose() override;
    bool IsDisposed() const { return _disposed; }

private:
    DisposablePtr _current;
    bool _disposed = false;
};

} // namespace Rx
