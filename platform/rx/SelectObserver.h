/*
 * Converts each incoming value and hands the result downstream within the same call, while errors
 * and completion pass through unchanged.
 */
#pragma once
#include "rx/IObserver.h"

#include <utility>

namespace Rx {

// Passes on selector(value).
template <class T, class U, class Selector>
class SelectObserver final : public IObserver<T> {
public:
    SelectObserver(ObserverPtr<U> downstream, Selector selector)
        : _downstream(std::move(downstream)), _selector(std::move(selector)) {}

    // An exception from the selector reaches the caller of OnNext; it is not turned into OnError.
    void OnNext(const T& value) override { _downstream->OnNext(_selector(value)); }
    void OnError(std::exception_ptr error) override { _downstream->OnError(error); }
    void OnCompleted() override { _downstream->OnCompleted(); }

private:
    ObserverPtr<U> _downstream;
    Selector _selector;
};

} // namespace Rx
