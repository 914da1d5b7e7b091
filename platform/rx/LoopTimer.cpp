/*
 * Turns frame callbacks into timed values. Start records the origin and subscribes; each callback
 * then runs Tick, which sends the values already due and reports whether to go on. Dispose drops
 * the subscription and the observer, and Tick takes a missing observer as the end.
 */
#include "rx/LoopTimer.h"

#include "rx/FrameClock.h"

#include "engine/Log.h"

namespace Rx {

namespace {

template <class Call>
void CallLogged(const Call& call) {
    try {
        call();
    } catch (...) {
        Engine::Debug::LogUnhandled(std::current_exception());
    }
}

} // namespace

DisposablePtr LoopTimer::Start(ObserverPtr<int64_t> observer, Clock clock, double dueSeconds, double periodSeconds) {
    auto timer = std::make_shared<LoopTimer>(std::move(observer), clock, dueSeconds, periodSeconds);
    timer->_start = timer->Read();
    timer->_loop = FrameClock::Subscribe(Engine::LoopTiming::Update, [self = timer]() mutable {
        std::shared_ptr<LoopTimer> keep = self;
        if (!keep->Tick()) self.reset();
    });
    return timer;
}

LoopTimer::LoopTimer(ObserverPtr<int64_t> observer, Clock clock, double dueSeconds, double periodSeconds)
    : _observer(std::move(observer)), _clock(clock), _due(dueSeconds), _period(periodSeconds) {}

void LoopTimer::Dispose() {
    _loop.Dispose();
    ObserverPtr<int64_t> released = std::move(_observer);
}

double LoopTimer::Read() const { return _clock == Clock::Game ? FrameClock::GameTime() : FrameClock::RealTime(); }

bool LoopTimer::Tick() {
    // A local reference: the observer may dispose this timer while it runs.
    ObserverPtr<int64_t> observer = _observer;
    if (!observer) return false;
    // Due times count from the start, so lateness never adds up: with due 1 and period 0.5, values
    // 0, 1 and 2 fall due 1, 1.5 and 2 seconds after it.
    const double now = Read();
    // Several periods may have passed in one long frame: each gets its value.
    while (_observer && FrameClock::IsDue(now, _start + _due + static_cast<double>(_count) * _period)) {
        const int64_t value = _count++;
        CallLogged([&] { observer->OnNext(value); });
        if (IsRepeating()) continue;
        if (!_observer) return false; // disposed by its observer: no completion
        // Ended before completion is announced, so the observer finds the timer already stopped;
        // the local reference keeps the observer alive for that last call.
        Dispose();
        CallLogged([&] { observer->OnCompleted(); });
        return false;
    }
    return _observer != nullptr;
}

} // namespace Rx
