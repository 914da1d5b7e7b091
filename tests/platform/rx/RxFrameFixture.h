#pragma once
#include "engine/Clock.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include "RxLogFixture.h"

#include <memory>

namespace RxTesting {

// A headless engine on a fixed-step clock (1/60 s frames unless a test changes the step).
class RxFrameFixture : public RxLogFixture {
protected:
    RxFrameFixture() {
        auto clock = std::make_unique<Engine::FixedStepClock>();
        _clock = clock.get();
        Engine::RuntimeOptions options;
        options.Clock = std::move(clock);
        _runtime = std::make_unique<Engine::Runtime>(std::move(options));
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) _runtime->RunFrame();
    }

    // Runs frames until game time has advanced by `seconds` (the first frame itself adds none).
    void AdvanceSeconds(double seconds) {
        if (Engine::Time::FrameCount() == 0) StepFrames(1);
        const double target = Engine::Time::Now() + seconds - 1e-9;
        while (Engine::Time::Now() < target) StepFrames(1);
    }

    void SetFrameSeconds(double seconds) { _clock->SetStep(seconds); }
    void DestroyRuntime() { _runtime.reset(); }

private:
    Engine::FixedStepClock* _clock = nullptr;
    std::unique_ptr<Engine::Runtime> _runtime;
};

} // namespace RxTesting
