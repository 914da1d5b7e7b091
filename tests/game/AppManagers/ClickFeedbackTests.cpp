/*
 * Checks that a button press gives one click sound and one short vibration, each subject to its
 * own setting, and neither once the managers behind them are destroyed. The fixture builds the
 * scene, the test presses a button, and the recorded audio and haptic calls are then counted.
 */
#include "FeedbackScene.h"

using namespace FeedbackTesting;

namespace {
class ClickFeedback : public FeedbackScene {};
} // namespace

TEST_F(ClickFeedback, EveryButtonClickClicksAndPulsesAsTheSettingsAllow) {
    const struct {
        bool Sound, Vibration;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.Sound << ", vibration " << c.Vibration);
        // The counts below are exact, so each case starts the engine again and builds its own
        // scene; presses of an earlier case would add to them.
        StartEngine();
        Build({.Sound = c.Sound, .Vibration = c.Vibration});
        Engine::UI::Button* button = MakeButton();
        button->Press();
        StepFrames(1);
        button->Press();

        auto calls = Recorder().CallsOf(SoundSource->GetInstanceID());
        ASSERT_EQ(calls.size(), c.Sound ? 2u : 0u);
        for (const auto& call : calls) {
            EXPECT_EQ(call.Action, AudioAction::PlayOneShot);
            EXPECT_EQ(call.ClipPath, "click");
            EXPECT_FLOAT_EQ(call.Volume, 0.8f);
        }
        const auto& pulses = Haptics().Vibrations();
        ASSERT_EQ(pulses.size(), c.Vibration ? 2u : 0u);
        for (const auto& pulse : pulses) {
            EXPECT_FLOAT_EQ(pulse.DurationSeconds, 0.010f);
            EXPECT_FLOAT_EQ(pulse.Amplitude, 10.0f);
        }
        EXPECT_TRUE(Recorder().CallsOf(MusicSource->GetInstanceID()).empty());
    }
}

TEST_F(ClickFeedback, ClicksStopWhenTheManagersGoAway) {
    Build();
    Engine::UI::Button* button = MakeButton();
    Engine::Object::Destroy(&Sound->GetGameObject());
    Engine::Object::Destroy(&Vibrations->GetGameObject());
    // Destroy is deferred, unlike DestroyImmediate, so a frame has to pass before the press.
    StepFrames(1);
    button->Press();
    // Other audio calls are allowed here; only a one-shot would be a click.
    for (const auto& call : Recorder().Calls()) EXPECT_NE(call.Action, AudioAction::PlayOneShot);
    EXPECT_TRUE(Haptics().Vibrations().empty());
}
