#pragma once
#include <chrono>

namespace Engine {

// The source of real time. The runtime asks it once at the start of every frame; headless runs and
// tests use a clock that advances by a fixed step, so real-time waits cost no wall time.
class IClock {
public:
    virtual ~IClock() = default;
    // Called once at the start of each frame; returns the real seconds since the clock began.
    virtual double BeginFrame() = 0;
    // Real seconds since the clock began, as of now.
    virtual double Now() const = 0;
};

class SteadyClock final : public IClock {
public:
    SteadyClock() : _start(std::chrono::steady_clock::now()) {}
    double BeginFrame() override { return Now(); }
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

// Advances by a fixed frame time at every frame (default 1/60 s). The step can be changed between
// frames, which tests use to run a frame of a given length.
class FixedStepClock final : public IClock {
public:
    explicit FixedStepClock(double frameSeconds = 1.0 / 60.0) : _step(frameSeconds) {}
    double BeginFrame() override {
        _now += _step;
        return _now;
    }
    double Now() const override { return _now; }
    void SetStep(double frameSeconds) { _step = frameSeconds; }
    double Step() const { return _step; }

private:
    double _step;
    double _now = 0.0;
};

} // namespace Engine
