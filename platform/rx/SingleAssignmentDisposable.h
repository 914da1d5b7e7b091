#pragma once
#include "rx/IDisposable.h"

namespace Rx {

// Holds a disposable that is assigned once, possibly after this was disposed (an operator that
// completes while its upstream is still subscribing): the late arrival is then disposed at once.
// Destroying it disposes what it holds.
class SingleAssignmentDisposable final : public IDisposable {
public:
    SingleAssignmentDisposable() = default;
    ~SingleAssignmentDisposable() override;
    SingleAssignmentDisposable(const SingleAssignmentDisposable&) = delete;
    SingleAssignmentDisposable& operator=(const SingleAssignmentDisposable&) = delete;

    // Throws std::logic_error when something was assigned already.
    void Set(DisposablePtr value);
    void Dispose() override;
    bool IsDisposed() const { return _disposed; }

private:
    DisposablePtr _current;
    bool _assigned = false;
    bool _disposed = false;
};

} // namespace Rx
