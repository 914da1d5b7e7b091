#pragma once
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Testing {

// A headless engine with a fixed-step clock (1/60 s per frame unless changed) and a log capture.
// Game time and real time advance together by the frame step, so long waits cost no wall time.
class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }

    // Starts a fresh engine (the fixture starts one before each test). `prefsPath` empty: in memory.
    void StartEngine(const std::string& prefsPath = {});
    // Runs the quit sequence and tears the engine down.
    void StopEngine();

    void StepFrames(int frames);
    // One frame that lasts `seconds`.
    void StepFrame(double seconds);
    // Frames of the current step until at least `seconds` have passed.
    void AdvanceSeconds(double seconds);
    void SetFrameStep(double seconds) { _clock->SetStep(seconds); }

    // Pointer input through the UI event system, as the window would give it: each call queues the
    // event and runs one frame, which dispatches it. Positions in screen pixels, origin bottom-left.
    void PointerDown(const Engine::Vector2& position, int pointerId = 0);
    void PointerMove(const Engine::Vector2& position, int pointerId = 0);
    void PointerUp(const Engine::Vector2& position, int pointerId = 0);
    void Tap(const Engine::Vector2& position, int pointerId = 0);

    Engine::Runtime& Runtime() { return *_runtime; }
    Engine::LogCapture& Log() { return _log; }
    Engine::FixedStepClock& Clock() { return *_clock; }

private:
    Engine::LogCapture _log;
    Engine::FixedStepClock* _clock = nullptr;
    std::unique_ptr<Engine::Runtime> _runtime;
};

} // namespace Testing
