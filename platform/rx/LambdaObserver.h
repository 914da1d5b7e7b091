#pragma once
#include "rx/IObserver.h"

#include "engine/Log.h"

#include <concepts>
#include <utility>

namespace Rx {

// A value callback: takes the value, or nothing (handy for Unit streams and commands).
template <class F, class T>
concept NextCallback = std::invocable<F&, const T&> || std::invocable<F&>;

// The error handler of a subscription that gave none: the error is reported like any other
// exception that escapes an observer.
struct LogUnhandledError {
    void operator()(const std::exception_ptr& error) const { Engine::Debug::LogUnhandled(error); }
};

struct IgnoreCompletion {
    void operator()() const {}
};

// An observer made of callbacks, stored by value so the notification costs a single virtual call.
template <class T, class OnNextF, class OnErrorF = LogUnhandledError, class OnCompletedF = IgnoreCompletion>
class LambdaObserver final : public IObserver<T> {
public:
    LambdaObserver(OnNextF onNext, OnErrorF onError, OnCompletedF onCompleted)
        : _onNext(std::move(onNext)), _onError(std::move(onError)), _onCompleted(std::move(onCompleted)) {}

    void OnNext(const T& value) override {
        if constexpr (std::invocable<OnNextF&, const T&>)
            _onNext(value);
        else
            _onNext();
    }
    void OnError(std::exception_ptr error) override { _onError(error); }
    void OnCompleted() override { _onCompleted(); }

private:
    OnNextF _onNext;
    OnErrorF _onError;
    OnCompletedF _onCompleted;
};

} // namespace Rx
