#pragma once

namespace Engine {

// Frame time of the running engine. Game time (Now, DeltaTime) is scaled by TimeScale; real time is not.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest frame the game sees: a stall is cut to this, and at most this much physics is stepped.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Scaled seconds of the current frame; inside a physics step, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Game time at the start of the current frame (scaled seconds since start-up).
    static double Now();
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    // Real seconds since start-up, read from the runtime's clock.
    static double RealtimeSinceStartup();
    static int FrameCount();
    // True inside a physics step (FixedUpdate, fixed-step observers, the step and its triggers).
    static bool InFixedStep();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Frames per second the app asks for (the window backend honours it; headless ignores it).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace Engine
