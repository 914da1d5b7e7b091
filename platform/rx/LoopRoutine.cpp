#include "rx/LoopRoutine.h"

#include "rx/FrameClock.h"

#include "engine/Log.h"

namespace Rx {

DisposablePtr LoopRoutine::Start(ObserverPtr<Unit> observer, std::unique_ptr<Engine::IRoutine> routine) {
    auto runner = std::make_shared<LoopRoutine>(std::move(observer), std::move(routine));
    if (!runner->Step()) return runner;
    runner->_loop = FrameClock::Subscribe(Engine::LoopTiming::Update, [self = runner]() mutable {
        std::shared_ptr<LoopRoutine> keep = self;
        if (!keep->Step()) self.reset();
    });
    return runner;
}

void LoopRoutine::Dispose() {
    _loop.Dispose();
    ObserverPtr<Unit> observer = std::move(_observer);
    // A step in progress holds the routine itself; it is released when that step returns.
    std::unique_ptr<Engine::IRoutine> routine = std::move(_routine);
}

bool LoopRoutine::Step() {
    ObserverPtr<Unit> observer = _observer;
    // Held here, not in the member, so the routine can dispose its own subscription mid-step.
    std::unique_ptr<Engine::IRoutine> routine = std::move(_routine);
    if (!observer) return false;
    bool running = false; // no routine at all has nothing to run: it ends at once
    std::exception_ptr error;
    if (routine) {
        try {
            running = routine->MoveNext();
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (!_observer) return false; // stopped by its own step
    if (running) {
        _routine = std::move(routine);
        return true;
    }
    Dispose();
    try {
        if (error) {
            observer->OnError(error);
        } else {
            observer->OnNext(Unit{});
            observer->OnCompleted();
        }
    } catch (...) {
        Engine::Debug::LogUnhandled(std::current_exception());
    }
    return false;
}

} // namespace Rx
