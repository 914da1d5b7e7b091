#pragma once
#include "rx/IObserver.h"
#include "rx/LambdaObserver.h"

#include <memory>
#include <utility>

namespace Rx {

// Makes observers out of callbacks; an error handler left out logs the error as unhandled.
class Observer {
public:
    template <class T, NextCallback<T> OnNextF>
    static ObserverPtr<T> Create(OnNextF onNext) {
        return std::make_shared<LambdaObserver<T, OnNextF>>(std::move(onNext), LogUnhandledError{}, IgnoreCompletion{});
    }

    template <class T, NextCallback<T> OnNextF, class OnErrorF, class OnCompletedF>
        requires std::invocable<OnErrorF&, std::exception_ptr> && std::invocable<OnCompletedF&>
    static ObserverPtr<T> Create(OnNextF onNext, OnErrorF onError, OnCompletedF onCompleted) {
        return std::make_shared<LambdaObserver<T, OnNextF, OnErrorF, OnCompletedF>>(
            std::move(onNext), std::move(onError), std::move(onCompleted));
    }
};

} // namespace Rx
