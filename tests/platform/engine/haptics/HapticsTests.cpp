/*
 * Covers the three haptics backends: the recorder of a headless engine, the log of a desktop one
 * and the rumble that drives a vibrator through a callback. Calls go through
 * HapticsSystem::Current, so the same Vibrate lands in whichever backend is in use. Starting an
 * engine sets the backend anew, which undoes a choice made by an earlier test.
 */
#include "engine/Log.h"
#include "engine/haptics/HapticsRecorder.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/haptics/RumbleHaptics.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Engine;

namespace {
class HapticsBackends : public Testing::HeadlessFixture {};
} // namespace

TEST_F(HapticsBackends, TheRecorderKeepsEachVibrationWithItsFrameAndEachEngineStartsAfresh) {
    StepFrames(3);
    HapticsSystem::Current().Vibrate(0.010f, 10.0f);
    StepFrames(1);
    HapticsSystem::Current().Vibrate(0.25f, 200.0f);
    HapticsRecorder* recorder = HapticsSystem::Recorder();
    ASSERT_NE(recorder, nullptr) << "engines start with the recorder";
    ASSERT_EQ(recorder->Vibrations().size(), 2u);
    EXPECT_FLOAT_EQ(recorder->Vibrations()[0].DurationSeconds, 0.010f);
    EXPECT_FLOAT_EQ(recorder->Vibrations()[0].Amplitude, 10.0f);
    // One frame was stepped between the two calls, so the difference is checked and not the
    // absolute frame number.
    EXPECT_EQ(recorder->Vibrations()[1].Frame, recorder->Vibrations()[0].Frame + 1);
    EXPECT_TRUE(Log().Entries().empty()) << "the recorder writes nothing";

    // Switches away from the recorder first; otherwise the check after StartEngine could not tell
    // a reset from a backend left alone.
    HapticsSystem::UseLog();
    StartEngine();
    ASSERT_NE(HapticsSystem::Recorder(), nullptr) << "the log backend ended with its engine";
    EXPECT_TRUE(HapticsSystem::Recorder()->Vibrations().empty());
}

TEST_F(HapticsBackends, TheDesktopWritesEachVibrationToTheLog) {
    HapticsSystem::UseLog();
    EXPECT_EQ(HapticsSystem::Recorder(), nullptr);
    HapticsSystem::Current().Vibrate(0.12f, 180.0f);
    HapticsSystem::Current().Vibrate(0.010f, 10.0f);
    // Duration is written with three decimals and amplitude as a whole number.
    EXPECT_EQ(Log().Count(LogLevel::Info, "[Haptics]: vibrate 0.120 s at amplitude 180"), 1);
    EXPECT_EQ(Log().Count(LogLevel::Info, "[Haptics]: vibrate 0.010 s at amplitude 10"), 1);
}

TEST_F(HapticsBackends, AnEngineWithAWindowLogsItsVibrations) {
    // Ends the fixture's headless engine so that the windowed one can take its place.
    StopEngine();
    RuntimeOptions options;
    options.Headless = false;
    Engine::Runtime windowed(std::move(options));
    EXPECT_EQ(HapticsSystem::Recorder(), nullptr);
    HapticsSystem::Current().Vibrate(0.25f, 90.0f);
    EXPECT_EQ(Log().Count(LogLevel::Info, "[Haptics]: vibrate 0.250 s at amplitude 90"), 1);
}

TEST_F(HapticsBackends, APhoneRumblesItsVibratorAndADesktopKeepsTheLog) {
    // The argument says whether the engine is headless; a headless one records on every platform.
    EXPECT_EQ(HapticsSystem::DefaultKind(true), HapticsSystem::Kind::Recorder);
#if defined(__ANDROID__)
    EXPECT_EQ(HapticsSystem::DefaultKind(false), HapticsSystem::Kind::Rumble);
#else
    EXPECT_EQ(HapticsSystem::DefaultKind(false), HapticsSystem::Kind::Log);
#endif
    std::vector<std::pair<float, uint32_t>> played;
    // Captured by reference, so clearing it later makes the same callback refuse.
    bool accepted = true;
    HapticsSystem::Use(std::make_shared<RumbleHaptics>([&](float strength, uint32_t milliseconds) {
        played.emplace_back(strength, milliseconds);
        return accepted;
    }));
    // Amplitudes in a phone's 1..255 become strengths in 0..1; nothing plays at zero strength.
    HapticsSystem::Current().Vibrate(0.12f, 255.0f);
    // 51 / 255 = 0.2 of full strength, and 0.05 s is 50 ms.
    HapticsSystem::Current().Vibrate(0.05f, 51.0f);
    HapticsSystem::Current().Vibrate(0.2f, 0.0f);
    // Both limits at once: 1000 is held to strength 1, and 60 s is cut to 5000 ms.
    HapticsSystem::Current().Vibrate(60.0f, 1000.0f);
    accepted = false;
    // 0.1 ms is raised to 1 ms. The callback still sees the call, but its refusal is logged as a
    // warning.
    HapticsSystem::Current().Vibrate(0.0001f, 100.0f);
    // Five vibrations, four plays: the one with zero amplitude never reaches the callback.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_FLOAT_EQ(played[0].first, 1.0f);
    EXPECT_EQ(played[0].second, 120u);
    EXPECT_FLOAT_EQ(played[1].first, 0.2f);
    EXPECT_EQ(played[1].second, 50u);
    EXPECT_EQ(played[2], (std::pair<float, uint32_t>{1.0f, 5000u})) << "never longer than 5 s";
    EXPECT_EQ(played[3].second, 1u) << "never shorter than 1 ms";
    EXPECT_EQ(Log().CountContaining(LogLevel::Warning, "Vibration refused"), 1);
}
