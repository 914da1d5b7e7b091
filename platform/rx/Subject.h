/*
 * Splits a subject into a handle and a shared Core with the observer list, the stopped flag and
 * the error. A notification checks the flag, pins the core and walks the list. Subscribing on the
 * handle or through AsObservable ends in Core::Subscribe, which attaches the observer or replays
 * the terminal event.
 */
#pragma once
#include "rx/Disposable.h"
#include "rx/ListSubscription.h"
#include "rx/Observable.h"
#include "rx/ObserverList.h"
#include "rx/SourceCore.h"

#include "engine/Log.h"

#include <memory>

namespace Rx {

// Forwards OnNext, OnError and OnCompleted to its current observers, in subscription order. After
// OnError or OnCompleted it is stopped: later values are ignored and a new observer receives the
// terminal event at once. Destroying a subject ends nothing: its observers are simply released.
template <class T>
class Subject {
public:
    Subject() : _core(std::make_shared<Core>()) {}
    ~Subject() { SourceCore::Abandon(std::move(_core)); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        // Held as a local reference because an observer may destroy the handle, and `_core` with
        // it; nothing after the pin uses `this`.
        Core& core = *_core;
        if (core.Stopped) return;
        SourceCore::Pin pin(core);
        core.Observers.OnNext(value);
    }

    void OnError(std::exception_ptr error) {
        Core& core = *_core;
        if (core.Stopped) return;
        // Set before observers run, so a value or second terminal event sent from inside a handler
        // is ignored.
        core.Stopped = true;
        core.Error = error;
        SourceCore::Pin pin(core);
        core.Observers.OnError(error);
        core.Observers.RemoveAll();
    }

    void OnCompleted() {
        Core& core = *_core;
        if (core.Stopped) return;
        // Error stays null on this path, which is how Core::Subscribe tells completion from
        // failure later.
        core.Stopped = true;
        SourceCore::Pin pin(core);
        core.Observers.OnCompleted();
        core.Observers.RemoveAll();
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

    Observable<T> AsObservable() const {
        // The weak capture means an observable does not keep the core alive. Subscribing after the
        // core is gone sends the observer nothing and returns the empty disposable.
        return Observable<T>([weak = std::weak_ptr<Core>(_core)](const ObserverPtr<T>& observer) -> DisposablePtr {
            if (std::shared_ptr<Core> core = weak.lock()) return Core::Subscribe(core, observer);
            return Disposable::Empty();
        });
    }

    int ObserverCount() const { return _core->Observers.Count(); }
    bool HasObservers() const { return _core->Observers.Count() > 0; }
    bool IsStopped() const { return _core->Stopped; }

private:
    struct Core final : SourceCore {
        ObserverList<T> Observers;
        bool Stopped = false;
        std::exception_ptr Error;

        static DisposablePtr Subscribe(const std::shared_ptr<Core>& core, const ObserverPtr<T>& observer) {
            if (!observer) return Disposable::Empty();
            if (core->Stopped) {
                // This replay bypasses the observer list, so an exception from the handler is
                // caught and logged here instead of reaching the code that subscribes.
                try {
                    if (core->Error)
                        observer->OnError(core->Error);
                    else
                        observer->OnCompleted();
                } catch (...) {
                    Engine::Debug::LogUnhandled(std::current_exception());
                }
                return Disposable::Empty();
            }
            return ListSubscription<T>::Attach(core, core->Observers, observer);
        }
    };

    std::shared_ptr<Core> _core;
};

// Instantiated once, for the value types most streams carry, in CommonStreams.cpp.
extern template class Subject<Unit>;
extern template class Subject<int>;
extern template class Subject<bool>;

} // namespace Rx
