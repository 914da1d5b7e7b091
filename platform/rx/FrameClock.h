#pragma once
#include "engine/PlayerLoop.h"

#include <functional>

namespace Rx {

// The engine's clock as the frame-clock operators and sources read it. Requires a live runtime.
class FrameClock {
public:
    // Frame steps are summed in floating point, so a wait due within this many seconds is due now:
    // a 1 s timer fires on the 60th frame of 1/60 s, not the 61st.
    static constexpr double kTolerance = 1e-6;

    // Game time at the start of the current frame, also inside a physics step. Waits checked at
    // Update timing start from it, so a wait begun during a physics step is not cut short.
    static double GameTime();
    // Game time now (inside a physics step, the step's own time).
    static double GameNow();
    static double RealTime();

    static bool IsDue(double now, double dueTime) { return now + kTolerance >= dueTime; }

    static Engine::LoopSubscription Subscribe(Engine::LoopTiming timing, std::function<void()> callback);
};

} // namespace Rx
