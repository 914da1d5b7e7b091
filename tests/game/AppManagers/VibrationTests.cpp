/*
 * Checks which vibration requests reach the haptics device and which are dropped. Presets are held
 * back when they follow an earlier request within eleven milliseconds, while custom vibrations go
 * through regardless, so the tests steer the frame time and compare the recorded pulses. The
 * setting, the optional log and the static facade are covered as well.
 */
#include "FeedbackScene.h"
#include "game/Services/Vibrations.h"

using namespace FeedbackTesting;
using Engine::LogLevel;
using Corvane::Tessaroid::Services::Vibrations;
using Configs::VibrationsTypes;

namespace {

class VibrationFeedback : public FeedbackScene {
protected:
    // Turns the recorded vibrations into pairs of duration and amplitude, in the order played.
    // They are compared exactly, so the configured values must arrive unchanged.
    std::vector<std::pair<float, float>> Pulses() {
        std::vector<std::pair<float, float>> pulses;
        for (const auto& vibration : Haptics().Vibrations()) pulses.emplace_back(vibration.DurationSeconds, vibration.Amplitude);
        return pulses;
    }
    // The pulses expected for UIButtonClick, a preset, and for RoundWin, a custom vibration.
    static constexpr std::pair<float, float> kPreset{0.010f, 10.0f};
    static constexpr std::pair<float, float> kWin{0.120f, 180.0f};
};

} // namespace

TEST_F(VibrationFeedback, PresetsAskedForInOneFrameGiveOnePulseAndTheNextFrameAnother) {
    Build();
    Vibrations->PlayVibration(VibrationsTypes::UIButtonClick);
    Vibrations->PlayVibration(VibrationsTypes::UIButtonClick);
    EXPECT_EQ(Pulses(), (std::vector{kPreset}));
    StepFrames(1);
    Vibrations->PlayVibration(VibrationsTypes::UIButtonClick);
    EXPECT_EQ(Pulses(), (std::vector{kPreset, kPreset})) << "a 60 Hz frame is more than 11 ms later";
}

TEST_F(VibrationFeedback, ACustomVibrationPlaysAlwaysAndSkipsAPresetInTheSameFrame) {
    Build();
    Vibrations->PlayVibration(VibrationsTypes::RoundWin);
    Vibrations->PlayVibration(VibrationsTypes::UIButtonClick);
    Vibrations->PlayVibration(VibrationsTypes::RoundWin);
    // The click is dropped because the win just before it counts as a request too; the second win
    // isn't held back by either.
    EXPECT_EQ(Pulses(), (std::vector{kWin, kWin}));
}

TEST_F(VibrationFeedback, PresetsThatKeepComingCloserThanElevenMillisecondsKeepBeingSkipped) {
    Build();
    // Requests now come 8 ms apart. The first plays and the other nine are skipped, each measured
    // from the one before. Measured from the last pulse instead, the third would play after 16 ms.
    SetFrameStep(0.008);
    for (int frame = 0; frame < 10; ++frame) {
        StepFrames(1);
        Vibrations->PlayVibration(VibrationsTypes::UIButtonClick);
    }
    EXPECT_EQ(Pulses().size(), 1u) << "each skipped request still moves the time stamp";
    // A single gap of 12 ms is above the limit, so the next preset plays.
    StepFrame(0.012);
    Vibrations->PlayVibration(VibrationsTypes::UIButtonClick);
    EXPECT_EQ(Pulses().size(), 2u);
}

TEST_F(VibrationFeedback, NothingVibratesWithTheSettingOffAndAMissingEntryIsAnError) {
    Build({.Vibration = false});
    Vibrations->PlayVibration(VibrationsTypes::RoundWin);
    // RoundLose has no entry in the config, so with the setting on this same request logs an
    // error, as checked further down.
    Vibrations->PlayVibration(VibrationsTypes::RoundLose);
    EXPECT_TRUE(Pulses().empty());
    EXPECT_TRUE(Log().EntriesAt(LogLevel::Error).empty()) << "off is checked before the entry";

    Data->VibrationEnabled.SetValue(true);
    Vibrations->PlayVibration(VibrationsTypes::RoundLose);
    EXPECT_TRUE(Pulses().empty());
    EXPECT_EQ(Log().Count(LogLevel::Error, "<b>[MVibrations]:</b> RoundLose vibration is missing"), 1);
    Vibrations->PlayVibration(VibrationsTypes::RoundWin);
    EXPECT_EQ(Pulses(), (std::vector{kWin}));
}

TEST_F(VibrationFeedback, WithItsLogOnEveryRequestIsLoggedAlsoASkippedOne) {
    // Has to be set before Build, which creates the manager.
    VibrationsLog = true;
    Build();
    Vibrations->PlayVibration(VibrationsTypes::UIButtonClick);
    Vibrations->PlayVibration(VibrationsTypes::UIButtonClick);
    // The log counts requests and not pulses: two lines although the second click is held back.
    EXPECT_EQ(Log().Count(LogLevel::Info, "<b>[MVibrations]:</b> Played UIButtonClick vibration"), 2);
    EXPECT_EQ(Pulses().size(), 1u);
}

TEST_F(VibrationFeedback, TheFacadeForwardsAndWithoutAConfigTheManagerNeverRegisters) {
    Build();
    Vibrations::PlayVibration(VibrationsTypes::RoundWin);
    EXPECT_EQ(Pulses(), (std::vector{kWin}));

    // Starts over with a fresh engine. The win pulse from the first half is gone with it, so the
    // final check for no pulses covers just the unregistered manager.
    StartEngine();
    BuildVibrations(nullptr);
    StepFrames(1);
    std::vector<std::string> errors;
    for (const auto& entry : Log().EntriesAt(LogLevel::Error)) errors.push_back(entry.Text);
    EXPECT_EQ(errors, (std::vector<std::string>{"<b>[MVibrations]:</b> VibrationsConfig is not stated",
                                                "<b>[MVibrations]:</b> Couldn't initialize due to errors"}));
    EXPECT_EQ(Managers::Resolve<AM::MVibrations>(), nullptr);
    Vibrations::PlayVibration(VibrationsTypes::RoundWin);
    EXPECT_EQ(Log().Count(LogLevel::Error, "[MVibration]: Action failed. Vibration Manager is not initialized yet."), 1);
    EXPECT_TRUE(Pulses().empty());
}
