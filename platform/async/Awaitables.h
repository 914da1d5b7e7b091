#pragma once
#include "async/Scheduler.h"
#include "async/Task.h"
#include "engine/PlayerLoop.h"
#include "engine/Runtime.h"

#include "compat/Coroutine.h"

namespace Async {

namespace Detail {
// Suspends the awaiting task and hands it to the scheduler.
template <class Schedule> struct SchedulerAwaiter {
    Schedule Plan;
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(Compat::coroutine_handle<P> awaiting) { Plan(awaiting.promise().CoreBase()); }
    void await_resume() const noexcept {}
};
template <class Schedule> SchedulerAwaiter<Schedule> MakeAwaiter(Schedule plan) { return {std::move(plan)}; }
} // namespace Detail

// Waits `frames` frames (at least one) and resumes at `timing`: DelayFrame(1) called during a frame
// resumes in the next frame.
inline auto DelayFrame(int frames, Engine::LoopTiming timing = Engine::LoopTiming::Update) {
    int due = Engine::Runtime::Current().FrameCount() + (frames < 1 ? 1 : frames);
    return Detail::MakeAwaiter([timing, due](std::shared_ptr<Detail::TaskCoreBase> core) {
        Scheduler::ResumeAtFrame(timing, due, std::move(core));
    });
}
inline auto NextFrame(Engine::LoopTiming timing = Engine::LoopTiming::Update) { return DelayFrame(1, timing); }

// Resumes at the next occurrence of `timing`, which may still be in this frame.
inline auto Yield(Engine::LoopTiming timing = Engine::LoopTiming::Update) {
    return Detail::MakeAwaiter([timing](std::shared_ptr<Detail::TaskCoreBase> core) {
        Scheduler::ResumeAtFrame(timing, 0, std::move(core));
    });
}

// Waits `seconds` of game time (scaled; it stops while the time scale is 0), checked every frame at
// the Update timing.
inline auto Delay(double seconds) {
    double due = Engine::Runtime::Current().FrameTime() + seconds;
    return Detail::MakeAwaiter([due](std::shared_ptr<Detail::TaskCoreBase> core) {
        Scheduler::ResumeAtGameTime(due, std::move(core));
    });
}

// Waits `seconds` of real time as the engine's clock reports it (a fixed-step clock in headless runs).
inline auto DelayRealtime(double seconds) {
    double due = Engine::Runtime::Current().RealNow() + seconds;
    return Detail::MakeAwaiter([due](std::shared_ptr<Detail::TaskCoreBase> core) {
        Scheduler::ResumeAtRealTime(due, std::move(core));
    });
}

// Completes at the first Update timing at which `condition` holds (checked at once first).
template <class Condition> Task<void> WaitUntil(Condition condition) {
    while (!condition()) co_await Yield();
}

} // namespace Async
