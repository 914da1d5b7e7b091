/*
 * Builds streams over the frame loop by storing a start function in an Observable. Making a stream
 * starts nothing; each subscription starts its own timer, ticker or routine.
 */
#include "rx/FrameSources.h"

#include "rx/LoopRoutine.h"
#include "rx/LoopTicker.h"
#include "rx/LoopTimer.h"

namespace Rx {

namespace {

// A period of 0 is what the one-shot timers pass. Interval passes its period as the first due time
// too, so Interval(2) delivers 0 at 2 s and 1 at 4 s.
Observable<int64_t> MakeTimer(LoopTimer::Clock clock, double dueSeconds, double periodSeconds) {
    return Observable<int64_t>([=](const ObserverPtr<int64_t>& observer) {
        return LoopTimer::Start(observer, clock, dueSeconds, periodSeconds);
    });
}

Observable<int64_t> MakeTicker(Engine::LoopTiming timing) {
    return Observable<int64_t>([timing](const ObserverPtr<int64_t>& observer) { return LoopTicker::Start(observer, timing); });
}

} // namespace

Observable<int64_t> Timer(double seconds) { return MakeTimer(LoopTimer::Clock::Game, seconds, 0.0); }

Observable<int64_t> TimerRealtime(double seconds) { return MakeTimer(LoopTimer::Clock::Real, seconds, 0.0); }

Observable<int64_t> Interval(double seconds) {
    // A period of zero would be due without end within one frame: it becomes once per Update.
    if (seconds <= 0.0) return MakeTicker(Engine::LoopTiming::Update);
    return MakeTimer(LoopTimer::Clock::Game, seconds, seconds);
}

Observable<int64_t> EveryUpdate() { return MakeTicker(Engine::LoopTiming::Update); }

Observable<int64_t> EveryFixedUpdate() { return MakeTicker(Engine::LoopTiming::FixedUpdate); }

Observable<int64_t> EveryLateUpdate() { return MakeTicker(Engine::LoopTiming::LateUpdate); }

Observable<int64_t> EveryEndOfFrame() { return MakeTicker(Engine::LoopTiming::EndOfFrame); }

Observable<Unit> FromRoutine(std::function<std::unique_ptr<Engine::IRoutine>()> makeRoutine) {
    // The factory is called once per subscription, so it should return a new routine each time,
    // and whatever it captures must outlive the stream.
    return Observable<Unit>([makeRoutine = std::move(makeRoutine)](const ObserverPtr<Unit>& observer) {
        return LoopRoutine::Start(observer, makeRoutine());
    });
}

} // namespace Rx
