#include "engine/Log.h"
#include "engine/haptics/HapticsRecorder.h"
#include "engine/haptics/HapticsSystem.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(recorder->Vibrations()[1].Frame, recorder->Vibrations()[0].Frame + 1);
    EXPECT_TRUE(Log().Entries().empty()) << "the recorder writes nothing";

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
    EXPECT_EQ(Log().Count(LogLevel::Info, "[Haptics]: vibrate 0.120 s at amplitude 180"), 1);
    EXPECT_EQ(Log().Count(LogLevel::Info, "[Haptics]: vibrate 0.010 s at amplitude 10"), 1);
}

TEST_F(HapticsBackends, AnEngineWithAWindowLogsItsVibrations) {
    StopEngine();
    RuntimeOptions options;
    options.Headless = false;
    Engine::Runtime windowed(std::move(options));
    EXPECT_EQ(HapticsSystem::Recorder(), nullptr);
    HapticsSystem::Current().Vibrate(0.25f, 90.0f);
    EXPECT_EQ(Log().Count(LogLevel::Info, "[Haptics]: vibrate 0.250 s at amplitude 90"), 1);
}
