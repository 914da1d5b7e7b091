#pragma once
#include "rx/IDisposable.h"
#include "rx/IObserver.h"
#include "rx/Unit.h"

#include "engine/PlayerLoop.h"
#include "engine/Routine.h"

#include <memory>

namespace Rx {

// Runs a routine's first step at once, then one step at every Update timing until it ends; the end
// is reported as one Unit value, then completion, and an exception escaping a step as the error.
// Disposing stops the routine. Owned by its frame callback like LoopTimer.
class LoopRoutine final : public IDisposable {
public:
    // Requires a live runtime unless the routine ends in its first step.
    static DisposablePtr Start(ObserverPtr<Unit> observer, std::unique_ptr<Engine::IRoutine> routine);

    LoopRoutine(ObserverPtr<Unit> observer, std::unique_ptr<Engine::IRoutine> routine)
        : _observer(std::move(observer)), _routine(std::move(routine)) {}
    LoopRoutine(const LoopRoutine&) = delete;
    LoopRoutine& operator=(const LoopRoutine&) = delete;

    void Dispose() override;

private:
    // Runs one step; false once the routine has ended or was stopped.
    bool Step();

    ObserverPtr<Unit> _observer;
    std::unique_ptr<Engine::IRoutine> _routine;
    Engine::LoopSubscription _loop;
};

} // namespace Rx
