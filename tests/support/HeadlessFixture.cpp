/*
 * Runs an engine whose time moves by a fixed step per frame. StartEngine builds clock and runtime,
 * and the stepping and pointer helpers need both, so none may be called after StopEngine.
 */
#include "support/HeadlessFixture.h"

#include "engine/ui/EventSystem.h"

#include <cmath>

namespace Testing {

void HeadlessFixture::StartEngine(const std::string& prefsPath) {
    // The old runtime must be gone before a new one is built.
    StopEngine();
    auto clock = std::make_unique<Engine::FixedStepClock>(1.0 / 60.0);
    // Taken before the move: the runtime's options own the clock, and this pointer just observes
    // it.
    _clock = clock.get();
    Engine::RuntimeOptions options;
    options.Clock = std::move(clock);
    options.PrefsPath = prefsPath;
    _runtime = std::make_unique<Engine::Runtime>(std::move(options));
}

void HeadlessFixture::StopEngine() {
    _runtime.reset();
    _clock = nullptr;
}

void HeadlessFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) _runtime->RunFrame();
}

void HeadlessFixture::StepFrame(double seconds) {
    // The usual step is restored after the one odd frame.
    double previous = _clock->Step();
    _clock->SetStep(seconds);
    _runtime->RunFrame();
    _clock->SetStep(previous);
}

void HeadlessFixture::AdvanceSeconds(double seconds) {
    // Rounds up, but 1e-9 absorbs float error: 3.0000000001 steps give 3 frames, not 4.
    int frames = static_cast<int>(std::ceil(seconds / _clock->Step() - 1e-9));
    StepFrames(frames);
}

void HeadlessFixture::PointerDown(const Engine::Vector2& position, int pointerId) {
    Engine::UI::EventSystem::QueuePointerDown(pointerId, position);
    StepFrames(1);
}

void HeadlessFixture::PointerMove(const Engine::Vector2& position, int pointerId) {
    Engine::UI::EventSystem::QueuePointerMove(pointerId, position);
    StepFrames(1);
}

void HeadlessFixture::PointerUp(const Engine::Vector2& position, int pointerId) {
    Engine::UI::EventSystem::QueuePointerUp(pointerId, position);
    StepFrames(1);
}

void HeadlessFixture::Tap(const Engine::Vector2& position, int pointerId) {
    PointerDown(position, pointerId);
    PointerUp(position, pointerId);
}

} // namespace Testing
