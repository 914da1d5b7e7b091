#pragma once
#include "rx/Disposable.h"
#include "rx/ListSubscription.h"
#include "rx/Observable.h"
#include "rx/ObserverList.h"
#include "rx/SourceCore.h"

#include <deque>
#include <memory>
#include <utility>

namespace Rx {

// An observable value cell. A new subscriber receives the current value at once, inside Subscribe.
// Subscribers are notified synchronously, in subscription order, and only when the value changes
// (`!=`): setting an equal value notifies nobody; SetValueAndForceNotify always notifies.
//
// Re-entrance: an observer may set the property again while it is being notified. The nested
// notification runs at once, in full, and supersedes the outer one, whose remaining observers are
// not called with the value that is no longer current. Every observer thus sees the values in the
// order they were set and ends on the current one. Observers up the stack keep reading the value
// they were handed: it stays alive and unchanged until the outermost notification returns.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() : _core(std::make_shared<Core>(T{})) {}
    explicit ReactiveProperty(T initial) : _core(std::make_shared<Core>(std::move(initial))) {}
    ~ReactiveProperty() { SourceCore::Abandon(std::move(_core)); }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return *_core->Current; }

    void SetValue(const T& value) {
        Core& core = *_core;
        if (*core.Current != value) core.Publish(value);
    }
    void SetValue(T&& value) {
        Core& core = *_core;
        if (*core.Current != value) core.Publish(std::move(value));
    }
    void SetValueAndForceNotify(const T& value) { _core->Publish(value); }

    ReactiveProperty& operator=(const T& value) {
        SetValue(value);
        return *this;
    }
    ReactiveProperty& operator=(T&& value) {
        SetValue(std::move(value));
        return *this;
    }

    DisposablePtr Subscribe(const ObserverPtr<T>& observer) { return Core::Subscribe(_core, observer); }

    template <NextCallback<T> OnNextF>
    DisposablePtr Subscribe(OnNextF onNext) {
        return Subscribe(Observer::Create<T>(std::move(onNext)));
    }

    template <NextCallback<T> OnNextF, class OnErrorF, class OnCompletedF>
    DisposablePtr Subscribe(OnNextF onNext, OnErrorF onError, OnCompletedF onCompleted) {
        return Subscribe(Observer::Create<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
    }

    // Subscribing through the stream after the property is gone yields nothing, not even a value.
    Observable<T> AsObservable() const {
        return Observable<T>([weak = std::weak_ptr<Core>(_core)](const ObserverPtr<T>& observer) -> DisposablePtr {
            if (std::shared_ptr<Core> core = weak.lock()) return Core::Subscribe(core, observer);
            return Disposable::Empty();
        });
    }

    int ObserverCount() const { return _core->Observers.Count(); }

private:
    struct Core final : SourceCore {
        explicit Core(T initial) : Value(std::move(initial)) {}

        // The value while no notification runs. During one, a value set meanwhile goes to Nested
        // (a deque: its elements never move), and Current points at the newest.
        T Value;
        std::deque<T> Nested;
        T* Current = &Value;
        ObserverList<T> Observers;

        template <class U>
        void Publish(U&& value) {
            Pin pin(*this);
            if (!Observers.IsDelivering()) {
                Value = std::forward<U>(value);
                Observers.OnNextLatest(Value);
            } else {
                Current = &Nested.emplace_back(std::forward<U>(value));
                Observers.OnNextLatest(*Current);
            }
            Settle();
        }

        // Once no observer is left holding an older value, the newest one moves back into place.
        void Settle() {
            if (Current == &Value || Observers.IsDelivering()) return;
            Value = std::move(*Current);
            Current = &Value;
            Nested.clear();
        }

        static DisposablePtr Subscribe(const std::shared_ptr<Core>& core, const ObserverPtr<T>& observer) {
            if (!observer) return Disposable::Empty();
            Pin pin(*core);
            // Attached before the replay, so a value the observer sets from within the replay reaches it too.
            DisposablePtr subscription = ListSubscription<T>::Attach(core, core->Observers, observer);
            core->Observers.OnNextOne(*observer, *core->Current);
            core->Settle();
            return subscription;
        }
    };

    std::shared_ptr<Core> _core;
};

// Instantiated once, for the value types most streams carry, in CommonStreams.cpp.
extern template class ReactiveProperty<int>;
extern template class ReactiveProperty<bool>;
extern template class ReactiveProperty<float>;

} // namespace Rx
