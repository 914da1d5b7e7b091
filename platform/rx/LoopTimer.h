#pragma once
#include "rx/IDisposable.h"
#include "rx/IObserver.h"

#include "engine/PlayerLoop.h"

#include <cstdint>
#include <memory>

namespace Rx {

// A wait on the frame clock, checked at every Update timing. Value k (0, 1, 2...) is due `due + k *
// period` seconds after the start; with no period there is one value, then completion.
//
// The frame callback owns the timer until it ends or is disposed, so a subscription whose handle
// was dropped still runs, as every other subscription does. The observer is released at the end
// or on Dispose, never later from wherever the engine frees the callback.
class LoopTimer final : public IDisposable {
public:
    enum class Clock : uint8_t {
        Game, // scaled game time at the start of the frame
        Real, // real time since start-up
    };

    // `periodSeconds` <= 0: once. Requires a live runtime.
    static DisposablePtr Start(ObserverPtr<int64_t> observer, Clock clock, double dueSeconds, double periodSeconds);

    LoopTimer(ObserverPtr<int64_t> observer, Clock clock, double dueSeconds, double periodSeconds);
    LoopTimer(const LoopTimer&) = delete;
    LoopTimer& operator=(const LoopTimer&) = delete;

    void Dispose() override;

private:
    // Delivers what is due; false once the timer has ended.
    bool Tick();
    double Read() const;
    bool IsRepeating() const { return _period > 0.0; }

    ObserverPtr<int64_t> _observer;
    Clock _clock;
    double _due;
    double _period;
    double _start = 0.0;
    int64_t _count = 0;
    Engine::LoopSubscription _loop;
};

} // namespace Rx
