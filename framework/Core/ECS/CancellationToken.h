#pragma once
#include "async/TaskCore.h"

#include <memory>

namespace Ferrokit::Core::ECS {

// The read side of a CancellationSource: asks whether the work it was handed to should stop.
// A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return _cancelled && *_cancelled; }
    // Throws Async::OperationCanceledException once cancellation has been requested.
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw Async::OperationCanceledException();
    }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> cancelled) : _cancelled(std::move(cancelled)) {}

    std::shared_ptr<const bool> _cancelled;
};

} // namespace Ferrokit::Core::ECS
