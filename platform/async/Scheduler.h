#pragma once
#include "async/TaskCore.h"
#include "engine/PlayerLoop.h"
#include "engine/RuntimeServices.h"

#include <memory>
#include <vector>

namespace Async {

// Resumes suspended tasks at the engine's loop timings. A service of the running engine: created on
// first use, torn down first among the engine's services (every task still waiting is then cancelled).
// Once teardown has begun there is no scheduler, and work that asks for one is cancelled instead.
class Scheduler final : public Engine::RuntimeService {
public:
    static constexpr Engine::ServiceSlot kSlot = Engine::ServiceSlot::Tasks;
    Scheduler();
    ~Scheduler() override;

    // Resumes `core` at the first occurrence of `timing` in a frame numbered at least `dueFrame`.
    static void ResumeAtFrame(Engine::LoopTiming timing, int dueFrame, std::shared_ptr<Detail::TaskCoreBase> core);
    // Resumes `core` at the first Update timing at which game time (or real time) reached `due`.
    static void ResumeAtGameTime(double due, std::shared_ptr<Detail::TaskCoreBase> core);
    static void ResumeAtRealTime(double due, std::shared_ptr<Detail::TaskCoreBase> core);
    // Resumes `core` at the next Update timing. False when no engine is running.
    static bool ResumeNextUpdate(std::shared_ptr<Detail::TaskCoreBase> core);
    // Makes sure the running engine has a scheduler, whose teardown cancels every suspended task.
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
    void Pump(Engine::LoopTiming timing);

    static constexpr int kTimings = static_cast<int>(Engine::LoopTiming::Count);
    std::vector<FrameWait> _frameWaits[kTimings];
    std::vector<FrameWait> _pumping[kTimings];
    std::vector<TimeWait> _gameTimeWaits;
    std::vector<TimeWait> _realTimeWaits;
    std::vector<Engine::LoopSubscription> _subscriptions;
};

} // namespace Async
