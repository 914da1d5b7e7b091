#pragma once
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

#include <type_traits>

namespace Rx {

// An event source: Execute calls the current subscribers synchronously, in subscription order.
// Nothing is replayed to a later subscriber. ReactiveCommand<> carries no value.
template <class T = Unit>
class ReactiveCommand {
public:
    ReactiveCommand() = default;
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;

    void Execute(const T& value) { _subject.OnNext(value); }
    void Execute()
        requires std::is_same_v<T, Unit>
    {
        _subject.OnNext(Unit{});
    }

    DisposablePtr Subscribe(const ObserverPtr<T>& observer) { return _subject.Subscribe(observer); }

    template <NextCallback<T> OnNextF>
    DisposablePtr Subscribe(OnNextF onNext) {
        return _subject.Subscribe(std::move(onNext));
    }

    Observable<T> AsObservable() const { return _subject.AsObservable(); }

    int ObserverCount() const { return _subject.ObserverCount(); }

private:
    Subject<T> _subject;
};

} // namespace Rx
