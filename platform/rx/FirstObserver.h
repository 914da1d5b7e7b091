#pragma once
#include "rx/IDisposable.h"
#include "rx/IObserver.h"
#include "rx/SingleAssignmentDisposable.h"

#include "engine/Log.h"

#include <stdexcept>
#include <utility>

namespace Rx {

// Passes on the first value that satisfies a predicate, completes, and drops the upstream
// subscription. It is also the handle of the subscription it makes.
//
// The first value may come while the upstream is still subscribing (a property hands over its
// value at once), before the upstream subscription exists: the single-assignment holder then
// disposes it as soon as it arrives.
template <class T, class Predicate>
class FirstObserver final : public IObserver<T>, public IDisposable {
public:
    FirstObserver(ObserverPtr<T> downstream, Predicate predicate)
        : _downstream(std::move(downstream)), _predicate(std::move(predicate)) {}

    void SetUpstream(DisposablePtr upstream) { _upstream.Set(std::move(upstream)); }

    void OnNext(const T& value) override {
        if (!_downstream || !_predicate(value)) return;
        // Taken out first: whatever the downstream does next, including disposing this, it is
        // neither called twice nor released while it runs.
        ObserverPtr<T> downstream = std::move(_downstream);
        _upstream.Dispose();
        try {
            downstream->OnNext(value);
        } catch (...) {
            Engine::Debug::LogUnhandled(std::current_exception());
        }
        downstream->OnCompleted();
    }

    void OnError(std::exception_ptr error) override {
        if (!_downstream) return;
        ObserverPtr<T> downstream = std::move(_downstream);
        _upstream.Dispose();
        downstream->OnError(error);
    }

    void OnCompleted() override {
        OnError(std::make_exception_ptr(std::out_of_range("First: the sequence completed without a matching value")));
    }

    void Dispose() override {
        ObserverPtr<T> downstream = std::move(_downstream);
        _upstream.Dispose();
    }

private:
    ObserverPtr<T> _downstream;
    Predicate _predicate;
    SingleAssignmentDisposable _upstream;
};

} // namespace Rx
