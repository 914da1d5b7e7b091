/*
 * Tests each value and forwards it unchanged on a true result; errors and completion bypass the
 * test.
 */
#pragma once
#include "rx/IObserver.h"

#include <utility>

namespace Rx {

// Passes on the values that satisfy a predicate.
template <class T, class Predicate>
class WhereObserver final : public IObserver<T> {
public:
    WhereObserver(ObserverPtr<T> downstream, Predicate predicate)
        : _downstream(std::move(downstream)), _predicate(std::move(predicate)) {}

    void OnNext(const T& value) override {
        // An exception from the predicate is not caught here: it reaches the caller, and the value
        // is not forwarded.
        if (_predicate(value)) _downstream->OnNext(value);
    }
    void OnError(std::exception_ptr error) override { _downstream->OnError(error); }
    void OnCompleted() override { _downstream->OnCompleted(); }

private:
    ObserverPtr<T> _downstream;
    Predicate _predicate;
};

} // namespace Rx
