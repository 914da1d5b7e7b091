#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Routine.h"

#include <functional>
#include <memory>

namespace Ferrokit::Utilities {

// Small timed routines (delays, interpolations, repeaters) to start on a behaviour with
// StartCoroutine. They measure time with the scaled frame delta, so they follow the time scale.
// The first step runs inside StartCoroutine; each later step once per frame. A routine is used once.
// Progress advances by dt / duration each step: a duration of 0 reaches the end at once (the
// routine ends at the next step), a negative one moves away from it (the routine never ends).
class CorCol {
public:
    using Action = std::function<void()>;
    using ValueUpdate = std::function<void(float)>;
    using Routine = std::unique_ptr<Engine::IRoutine>;

    // Runs `action` once `delay` seconds have accumulated (counting the start frame), never in the start frame.
    static Routine DelayAction(float delay, Action action);
    static Routine DelayByFrame(Action action);
    // Reports min..max over `duration` (first report at start, last exactly max), then onComplete a frame later.
    static Routine LerpValue(float duration, ValueUpdate valueUpdate, float min, float max, Action onComplete = {});
    // Reports the unclamped progress; the last value is the first one at or above 1.
    static Routine LerpValue01(float duration, ValueUpdate valueUpdate, Action onComplete = {});
    static Routine LerpValue01(float duration, Engine::AnimationCurve curve, ValueUpdate valueUpdate, Action onComplete = {});
    // Reports 0 -> 1 -> 0 over `duration`.
    static Routine LerpValuePingPong(float duration, ValueUpdate valueUpdate, Action onComplete = {});
    static Routine LerpValuePingPong(float duration, Engine::AnimationCurve curve, ValueUpdate valueUpdate,
                                     Action onComplete = {});
    // `times` actions, one per cycle (the first after a full cycle), then onComplete in the same step.
    static Routine RepeatAction(int times, float cycleTime, Action action, Action onComplete = {});
    // An action now, then one per cycle, forever.
    static Routine RepeatAction(float cycleTime, Action action);
    // An action every frame, forever, starting now.
    static Routine RepeatAction(Action action);
};

} // namespace Ferrokit::Utilities
