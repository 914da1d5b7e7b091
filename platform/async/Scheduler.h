#pragma once
#include "async/TaskCore.h"
#include "engine/PlayerLoop.h"

#include <memory>
#include <vector>

namespace Async {

// Resumes suspended tasks at the engine's loop timings. One per running engine, created on first use
// and torn down with the engine (every task still waiting is then cancelled).
class Scheduler {
public:
    // Resumes `core` at the first occurrence of `timing` in a frame numbered at least `dueFrame`.
    static void ResumeAtFrame(Engine::LoopTiming timing, int dueFrame, std::shared_ptr<Detail::TaskCoreBase> core);
    // Resumes `core` at the first Update timing at which game time (or real time) reached `due`.
    static void ResumeAtGameTime(double due, std::shared_ptr<Detail::TaskCoreBase> core);
    static void ResumeAtRealTime(double due, std::shared_ptr<Detail::TaskCoreBase> core);
    // Resumes `core` at the next Update timing. False when no engine is running.
    static bool ResumeNextUpdate(std::shared_ptr<Detail::TaskCoreBase> core);
    // Makes sure the running engine tears the scheduler down (and so cancels every suspended task).
    static void EnsureRunning() { Instance(); }

private:
    friend class Detail::TaskCoreBase;
    struct FrameWait {
        int DueFrame;
        std::shared_ptr<Detail::TaskCoreBase> Core;
    };
    struct TimeWait {
        double Due;
        std::shared_ptr<Detail::TaskCoreBase> Core;
    };

    static Scheduler* Instance();
    static void EnqueueTimed(std::vector<TimeWait> Scheduler::*list, double due, std::shared_ptr<Detail::TaskCoreBase> core);
    Scheduler();
    void Pump(Engine::LoopTiming timing);
    void Teardown();

    static constexpr int kTimings = static_cast<int>(Engine::LoopTiming::Count);
    std::vector<FrameWait> _frameWaits[kTimings];
    std::vector<FrameWait> _pumping[kTimings];
    std::vector<TimeWait> _gameTimeWaits;
    std::vector<TimeWait> _realTimeWaits;
    std::vector<Engine::LoopSubscription> _subscriptions;
};

} // namespace Async
