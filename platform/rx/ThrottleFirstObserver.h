#pragma once
#include "rx/FrameClock.h"
#include "rx/IObserver.h"

#include <utility>

namespace Rx {

// Passes on a value only if no value was passed on during the preceding `seconds` of game time:
// the first value of a burst goes through, the rest of the burst is dropped.
template <class T>
class ThrottleFirstObserver final : public IObserver<T> {
public:
    ThrottleFirstObserver(ObserverPtr<T> downstream, double seconds)
        : _downstream(std::move(downstream)), _seconds(seconds) {}

    void OnNext(const T& value) override {
        const double now = FrameClock::GameNow();
        if (_hasPassed && !FrameClock::IsDue(now, _lastPassed + _seconds)) return;
        _hasPassed = true;
        _lastPassed = now;
        _downstream->OnNext(value);
    }
    void OnError(std::exception_ptr error) override { _downstream->OnError(error); }
    void OnCompleted() override { _downstream->OnCompleted(); }

private:
    ObserverPtr<T> _downstream;
    double _seconds;
    double _lastPassed = 0.0;
    bool _hasPassed = false;
};

} // namespace Rx
