#include "framework/Utilities/CorCol.h"

#include "engine/Math.h"
#include "engine/Time.h"

#include <stdexcept>

namespace Ferrokit::Utilities {
namespace {

// A routine as a step function with its own progress t; ended routines do nothing if stepped again.
class StepRoutine final : public Engine::IRoutine {
public:
    // Returns true to wait one frame, false to end.
    using Step = std::function<bool(bool first)>;
    explicit StepRoutine(Step step) : _step(std::move(step)) {}
    bool MoveNext() override {
        if (_ended) return false;
        bool keepGoing = _step(_first);
        _first = false;
        _ended = !keepGoing;
        return keepGoing;
    }

private:
    Step _step;
    bool _first = true;
    bool _ended = false;
};

// The progress one step adds: dt / span. A zero span makes it
// infinite (the routine ends at the next step); a negative one makes it negative, so t never
// reaches its end and the routine waits for good.
float Advance(float span) { return Engine::Time::DeltaTime() / span; }

void Run(const CorCol::Action& action) {
    if (action) action();
}

// The progress-reporting shape shared by the interpolations: the first step sets t and reports;
// each later step advances t and reports while t < end, else runs onComplete and ends. The tests
// are written as the Part writes them (t < end), so a t that is no number ends the routine too.
CorCol::Routine Interpolation(float stepSpan, float end, std::function<float(float)> report, CorCol::ValueUpdate valueUpdate,
                              CorCol::Action onComplete) {
    if (!valueUpdate) throw std::invalid_argument("Value cannot be null. (Parameter 'valueUpdate')");
    return std::make_unique<StepRoutine>([=, t = 0.0f](bool first) mutable {
        if (first) {
            t = Advance(stepSpan);
        } else if (t < end) {
            t += Advance(stepSpan);
        } else {
            Run(onComplete);
            return false;
        }
        valueUpdate(report(t));
        return true;
    });
}

} // namespace

CorCol::Routine CorCol::DelayAction(float delay, Action action) {
    return std::make_unique<StepRoutine>([=, t = 0.0f](bool first) mutable {
        if (first) {
            t = Advance(delay);
            return true;
        }
        if (t < 1.0f) {
            t += Advance(delay);
            return true;
        }
        Run(action);
        return false;
    });
}

CorCol::Routine CorCol::DelayByFrame(Action action) {
    return std::make_unique<StepRoutine>([=](bool first) {
        if (first) return true;
        Run(action);
        return false;
    });
}

CorCol::Routine CorCol::LerpValue(float duration, ValueUpdate valueUpdate, float min, float max, Action onComplete) {
    return Interpolation(
        duration, 1.0f, [min, max](float t) { return min + (max - min) * Engine::Math::Clamp01(t); }, std::move(valueUpdate),
        std::move(onComplete));
}

CorCol::Routine CorCol::LerpValue01(float duration, ValueUpdate valueUpdate, Action onComplete) {
    return Interpolation(duration, 1.0f, [](float t) { return t; }, std::move(valueUpdate), std::move(onComplete));
}

CorCol::Routine CorCol::LerpValue01(float duration, Engine::AnimationCurve curve, ValueUpdate valueUpdate, Action onComplete) {
    return Interpolation(
        duration, 1.0f, [curve = std::move(curve)](float t) { return curve.Evaluate(t); }, std::move(valueUpdate),
        std::move(onComplete));
}

CorCol::Routine CorCol::LerpValuePingPong(float duration, ValueUpdate valueUpdate, Action onComplete) {
    return Interpolation(
        duration * 0.5f, 2.0f, [](float t) { return Engine::Math::PingPong(t, 1.0f); }, std::move(valueUpdate),
        std::move(onComplete));
}

CorCol::Routine CorCol::LerpValuePingPong(float duration, Engine::AnimationCurve curve, ValueUpdate valueUpdate,
                                          Action onComplete) {
    return Interpolation(
        duration * 0.5f, 2.0f, [curve = std::move(curve)](float t) { return curve.Evaluate(Engine::Math::PingPong(t, 1.0f)); },
        std::move(valueUpdate), std::move(onComplete));
}

CorCol::Routine CorCol::RepeatAction(int times, float cycleTime, Action action, Action onComplete) {
    return std::make_unique<StepRoutine>([=, t = 0.0f, i = 0](bool first) mutable {
        if (first) {
            if (i >= times) {
                Run(onComplete);
                return false;
            }
            t = Advance(cycleTime);
            return true;
        }
        if (t < 1.0f) {
            t += Advance(cycleTime);
            return true;
        }
        Run(action);
        if (++i >= times) {
            Run(onComplete);
            return false;
        }
        t = Advance(cycleTime); // the current frame starts the next cycle
        return true;
    });
}

CorCol::Routine CorCol::RepeatAction(float cycleTime, Action action) {
    return std::make_unique<StepRoutine>([=, t = 0.0f](bool first) mutable {
        if (!first && t < 1.0f) {
            t += Advance(cycleTime);
            return true;
        }
        Run(action);
        t = Advance(cycleTime);
        return true;
    });
}

CorCol::Routine CorCol::RepeatAction(Action action) {
    return std::make_unique<StepRoutine>([=](bool) {
        Run(action);
        return true;
    });
}

} // namespace Ferrokit::Utilities
