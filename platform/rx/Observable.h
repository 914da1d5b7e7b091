#pragma once
#include "rx/DelayObserver.h"
#include "rx/Disposable.h"
#include "rx/FirstObserver.h"
#include "rx/IDisposable.h"
#include "rx/IObserver.h"
#include "rx/LambdaObserver.h"
#include "rx/Observer.h"
#include "rx/SelectObserver.h"
#include "rx/SkipObserver.h"
#include "rx/ThrottleFirstObserver.h"
#include "rx/WhereObserver.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace Rx {

// A stream, as a type-erased subscribe function. Cheap to copy; operators return new streams that
// subscribe to this one when they are subscribed to. A default-constructed stream never emits.
template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<DisposablePtr(const ObserverPtr<T>&)>;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}

    DisposablePtr Subscribe(const ObserverPtr<T>& observer) const {
        if (!_subscribe || !observer) return Disposable::Empty();
        return _subscribe(observer);
    }

    template <NextCallback<T> OnNextF>
    DisposablePtr Subscribe(OnNextF onNext) const {
        return Subscribe(Observer::Create<T>(std::move(onNext)));
    }

    template <NextCallback<T> OnNextF, class OnErrorF, class OnCompletedF>
    DisposablePtr Subscribe(OnNextF onNext, OnErrorF onError, OnCompletedF onCompleted) const {
        return Subscribe(Observer::Create<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
    }

    // The first value, then completion; the upstream subscription is dropped right after that value.
    // Completing without a value is an error (std::out_of_range).
    Observable First() const {
        return First([](const T&) { return true; });
    }

    template <class Predicate>
        requires std::predicate<Predicate&, const T&>
    Observable First(Predicate predicate) const {
        Observable source = *this;
        return Observable([source, predicate](const ObserverPtr<T>& downstream) -> DisposablePtr {
            auto first = std::make_shared<FirstObserver<T, Predicate>>(downstream, predicate);
            first->SetUpstream(source.Subscribe(ObserverPtr<T>(first)));
            return first;
        });
    }

    Observable Skip(int count) const {
        Observable source = *this;
        return Observable([source, count](const ObserverPtr<T>& downstream) {
            return source.Subscribe(ObserverPtr<T>(std::make_shared<SkipObserver<T>>(downstream, count)));
        });
    }

    template <class Predicate>
        requires std::predicate<Predicate&, const T&>
    Observable Where(Predicate predicate) const {
        Observable source = *this;
        return Observable([source, predicate](const ObserverPtr<T>& downstream) {
            return source.Subscribe(ObserverPtr<T>(std::make_shared<WhereObserver<T, Predicate>>(downstream, predicate)));
        });
    }

    template <class Selector, class U = std::decay_t<std::invoke_result_t<Selector&, const T&>>>
    Observable<U> Select(Selector selector) const {
        Observable source = *this;
        return Observable<U>([source, selector](const ObserverPtr<U>& downstream) {
            return source.Subscribe(ObserverPtr<T>(std::make_shared<SelectObserver<T, U, Selector>>(downstream, selector)));
        });
    }

    // Lets a value through only if none was let through during the preceding `seconds` of game time.
    Observable ThrottleFirst(double seconds) const {
        Observable source = *this;
        return Observable([source, seconds](const ObserverPtr<T>& downstream) {
            return source.Subscribe(ObserverPtr<T>(std::make_shared<ThrottleFirstObserver<T>>(downstream, seconds)));
        });
    }

    // Re-emits every value `seconds` of game time later, at Update timing.
    Observable Delay(double seconds) const {
        Observable source = *this;
        return Observable([source, seconds](const ObserverPtr<T>& downstream) -> DisposablePtr {
            auto delay = std::make_shared<DelayObserver<T>>(downstream, seconds);
            delay->SetUpstream(source.Subscribe(ObserverPtr<T>(delay)));
            return delay;
        });
    }

private:
    SubscribeFunction _subscribe;
};

} // namespace Rx
