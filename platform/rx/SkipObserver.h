/*
 * Counts down as values arrive and forwards them once the count is used up; errors and completion
 * pass even while values are still being skipped.
 */
#pragma once
#include "rx/IObserver.h"

#include <utility>

namespace Rx {

// Drops the first `count` values, then passes on the rest.
template <class T>
class SkipObserver final : public IObserver<T> {
public:
    SkipObserver(ObserverPtr<T> downstream, int count) : _downstream(std::move(downstream)), _remaining(count) {}

    void OnNext(const T& value) override {
        // A count of 2 drops two values and passes the third; zero or less drops none.
        if (_remaining > 0) {
            --_remaining;
            return;
        }
        _downstream->OnNext(value);
    }
    void OnError(std::exception_ptr error) override { _downstream->OnError(error); }
    void OnCompleted() override { _downstream->OnCompleted(); }

private:
    ObserverPtr<T> _downstream;
    int _remaining;
};

} // namespace Rx
