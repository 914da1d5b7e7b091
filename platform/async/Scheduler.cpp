/*
 * Keeps suspended tasks in lists and resumes them from the engine's player loop. The constructor
 * subscribes Pump to every loop timing; the static Resume functions file a task under a timing
 * with a due frame, or in one of two time lists that only the Update pump reads. Each wait shares
 * ownership of its task's core until the task is resumed or the scheduler is torn down.
 */
#include "async/Scheduler.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace Async {
namespace {
// Slack for rounding in summed frame times: a wait due at 1.0 is resumed when the clock reads
// 0.9999995.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

Scheduler* Scheduler::Instance() { return Engine::Runtime::Service<Scheduler>(); }

Scheduler::Scheduler() {
    for (int t = 0; t < kTimings; ++t) {
        auto timing = static_cast<Engine::LoopTiming>(t);
        _subscriptions.push_back(Engine::PlayerLoop::Subscribe(timing, [this, timing] { Pump(timing); }));
    }
}

void Scheduler::ResumeAtFrame(Engine::LoopTiming timing, int dueFrame, std::shared_ptr<Detail::TaskCoreBase> core) {
    Scheduler* scheduler = Instance();
    if (!scheduler) {
        core->Cancel();
        return;
    }
    scheduler->_frameWaits[static_cast<int>(timing)].push_back({dueFrame, std::move(core)});
}

void Scheduler::ResumeAtGameTime(double due, std::shared_ptr<Detail::TaskCoreBase> core) {
    EnqueueTimed(&Scheduler::_gameTimeWaits, due, std::move(core));
}

void Scheduler::ResumeAtRealTime(double due, std::shared_ptr<Detail::TaskCoreBase> core) {
    EnqueueTimed(&Scheduler::_realTimeWaits, due, std::move(core));
}

void Scheduler::EnqueueTimed(std::vector<TimeWait> Scheduler::*list, double due, std::shared_ptr<Detail::TaskCoreBase> core) {
    Scheduler* scheduler = Instance();
    if (!scheduler) {
        core->Cancel(); // no engine will ever resume it
        return;
    }
    (scheduler->*list).push_back({due, std::move(core)});
}

bool Scheduler::ResumeNextUpdate(std::shared_ptr<Detail::TaskCoreBase> core) {
    Scheduler* scheduler = Instance();
    // Unlike the other entry points this doesn't cancel the task; the caller learns of it from the
    // result.
    if (!scheduler) return false;
    // Due frame 0 has already passed, so the next Update pump takes it whatever the frame number.
    scheduler->_frameWaits[static_cast<int>(Engine::LoopTiming::Update)].push_back({0, std::move(core)});
    return true;
}

void Scheduler::Pump(Engine::LoopTiming timing) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const int frame = runtime.FrameCount();

    // Waits added while resuming go to the list again and are looked at next time.
    std::vector<FrameWait>& waits = _frameWaits[static_cast<int>(timing)];
    if (!waits.empty()) {
        std::vector<FrameWait>& pumping = _pumping[static_cast<int>(timing)];
        // Resumed code may queue new waits, so the loop walks a separate list that those additions
        // can't reallocate. In frame 10, a wait due in frame 12 moves back to the live list.
        pumping.swap(waits);
        for (FrameWait& wait : pumping) {
            if (wait.DueFrame <= frame) wait.Core->Resume();
            else waits.push_back(std::move(wait));
        }
        pumping.clear(); // keeps its capacity for the next frame
    }
    if (timing != Engine::LoopTiming::Update) return;

    auto pumpTimes = [](std::vector<TimeWait>& list, double now) {
        if (list.empty()) return;
        std::vector<TimeWait> ready;
        // Waits not yet due stay in front and ready ones go to the back, both in the order they
        // were queued, not by due time.
        auto split = std::stable_partition(list.begin(), list.end(),
                                           [now](const TimeWait& w) { return w.Due > now + kTimeEpsilon; });
        std::move(split, list.end(), std::back_inserter(ready));
        list.erase(split, list.end());
        // Ready waits have left the list by now, because a resumed task may add to it.
        for (TimeWait& wait : ready) wait.Core->Resume();
    };
    // Runs after the frame waits, so a Delay(0) begun by one of them in this Update ends in the
    // same pump.
    pumpTimes(_gameTimeWaits, runtime.FrameTime());
    pumpTimes(_realTimeWaits, runtime.RealNow());
}

Scheduler::~Scheduler() {
    // Pumping stops first, then the queues let go of their tasks, and last the suspended ones are
    // cancelled.
    _subscriptions.clear();
    for (auto& waits : _frameWaits) waits.clear();
    _gameTimeWaits.clear();
    _realTimeWaits.clear();
    Detail::TaskCoreBase::CancelAllSuspended();
}

} // namespace Async
