/*
 * Tests when a tween moves and which value it shows in each frame, for delays, loops, eases, time
 * scale and durations that do not fit the frame length. A table of cases lists the value after
 * every frame; the length of that list is also the frame in which completion is expected. A second
 * table checks the ease curves by themselves, without an engine clock. The remaining tests cover
 * rules that need more than one step, such as a start value that changes during the delay.
 */
#include "TweenFixture.h"

#include "engine/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace Tweens;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

struct TimingCase {
    std::string Name;
    // Applied to a fresh tween from 0 to 10 over one second, before its first frame.
    std::function<void(Tween&)> Configure;
    std::vector<float> Expected; // value after each frame; the tween completes in the last one
};

// With a delay of 0.4 s the second frame ends at 0.5 s and leaves 0.1 s of play, which gives 1.0;
// the last step would reach 1.1 s and is cut off at 10. At a loop boundary Restart already shows
// the next loop's start, 0, while Yoyo shows the turning point, 10. OutQuad is 1 - (1 - t)^2, so
// the first frame gives 0.4375 of the way.
std::vector<TimingCase> TimingCases() {
    return {
        {"Plain", [](Tween&) {}, {2.5f, 5.0f, 7.5f, 10.0f}},
        {"DelayOfTwoFrames", [](Tween& t) { t.SetDelay(0.5f); }, {0.0f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f}},
        // The part of the frame left after the delay already plays.
        {"DelayEndingMidFrame", [](Tween& t) { t.SetDelay(0.4f); }, {0.0f, 1.0f, 3.5f, 6.0f, 8.5f, 10.0f}},
        {"RestartJumpsBack",
         [](Tween& t) { t.SetLoops(2, LoopType::Restart); },
         {2.5f, 5.0f, 7.5f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f}},
        {"YoyoComesBack",
         [](Tween& t) { t.SetLoops(2, LoopType::Yoyo); },
         {2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f}},
        {"YoyoOddCountEndsAtTheEnd",
         [](Tween& t) { t.SetLoops(3, LoopType::Yoyo); },
         {2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f}},
        // Yoyo mirrors the eased curve in time: the way back retraces the way out.
        {"YoyoOutQuad",
         [](Tween& t) { t.SetEase(Ease::OutQuad)->SetLoops(2, LoopType::Yoyo); },
         {4.375f, 7.5f, 9.375f, 10.0f, 9.375f, 7.5f, 4.375f, 0.0f}},
        {"DefaultEaseIsOutQuad", [](Tween& t) { t.SetEase(Ease::OutQuad); }, {4.375f, 7.5f, 9.375f, 10.0f}},
        {"DelayThenLoops",
         [](Tween& t) { t.SetDelay(0.25f)->SetLoops(2, LoopType::Restart); },
         {0.0f, 2.5f, 5.0f, 7.5f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f}},
    };
}

class TweenTiming : public Testing::TweenFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, ValuesPerFrameAndCompletionFrame) {
    const TimingCase& param = GetParam();
    int completedAt = -1;
    int completions = 0;
    TweenPtr tween = TweenValue();
    param.Configure(*tween);
    tween->OnComplete([&] {
        completedAt = Engine::Time::FrameCount();
        ++completions;
    });

    const int frames = static_cast<int>(param.Expected.size());
    EXPECT_THAT(Record(Value, frames), Pointwise(FloatNear(1e-4f), param.Expected));
    // The frame counter starts anew with the fixture's engine, so the nth step is frame n and the
    // count can be compared with the list length directly.
    EXPECT_EQ(completedAt, frames) << "OnComplete fires in the frame that reaches the final value";
    EXPECT_FALSE(tween->IsActive());

    const float final = Value;
    StepFrames(3);
    EXPECT_EQ(Value, final) << "a completed tween stays put";
    EXPECT_EQ(completions, 1);
}

// The case name becomes part of the test name, so it must be unique and may not contain spaces or
// punctuation such as dashes.
INSTANTIATE_TEST_SUITE_P(TweenRules, TweenTiming, ::testing::ValuesIn(TimingCases()),
                         [](const ::testing::TestParamInfo<TimingCase>& info) { return info.param.Name; });

struct EaseCase {
    Ease Kind;
    float AtHalf;
};

class TweenEase : public ::testing::TestWithParam<EaseCase> {};

// Both ends are compared exactly and only the middle has a tolerance. An end of 0.99999 would
// leave every finished tween slightly off its target.
TEST_P(TweenEase, StandardValuesAtStartMiddleAndEnd) {
    EXPECT_EQ(Evaluate(GetParam().Kind, 0.0f), 0.0f);
    EXPECT_NEAR(Evaluate(GetParam().Kind, 0.5f), GetParam().AtHalf, 1e-5f);
    EXPECT_EQ(Evaluate(GetParam().Kind, 1.0f), 1.0f) << "exactly 1, so a finished tween lands on its end value";
}

// The sine values are those of 45 degrees: InSine is 1 - cos, about 0.293, and OutSine is sin,
// about 0.707. OutQuad gives 1 - 0.5^2.
INSTANTIATE_TEST_SUITE_P(TweenStandard, TweenEase,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f},
                                           EaseCase{Ease::InSine, 1.0f - std::numbers::sqrt2_v<float> / 2.0f},
                                           EaseCase{Ease::OutSine, std::numbers::sqrt2_v<float> / 2.0f},
                                           EaseCase{Ease::OutQuad, 0.75f},
                                           // 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2
                                           EaseCase{Ease::OutBack, 1.0876975f}));

using TweenPlayback = Testing::TweenFixture;

TEST_F(TweenPlayback, OutBackOvershootsBeforeSettlingOnTheEnd) {
    TweenValue()->SetEase(Ease::OutBack);
    const std::vector<float> values = Record(Value, 4);
    // At a quarter of the time the curve is 1 + 2.70158 * (-0.75)^3 + 1.70158 * (-0.75)^2, about
    // 0.8174. Frames 2 and 3 lie beyond the end value, and the last one must hit it exactly.
    EXPECT_THAT(values, Pointwise(FloatNear(1e-3f), std::vector<float>{8.1741f, 10.8770f, 10.6414f, 10.0f}));
    EXPECT_EQ(values.back(), 10.0f);
}

TEST_F(TweenPlayback, StartValueIsReadWhenTheDelayEnds) {
    TweenValue()->SetDelay(0.5f);
    StepFrames(1);
    Value = 4.0f; // moved by someone else while the tween waits
    // The first of these frames finishes the delay and the second plays 0.25 s: 4 + 0.25 * 6 =
    // 5.5. A start read at creation would give 2.5.
    StepFrames(2);
    EXPECT_FLOAT_EQ(Value, 5.5f) << "from 4 towards 10, a quarter of the way";
}

TEST_F(TweenPlayback, ForeverLoopsUntilKilled) {
    int completions = 0;
    int kills = 0;
    TweenPtr tween = TweenValue()->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { ++completions; })->OnKill([&] {
        ++kills;
    });
    StepFrames(4 * 25 + 2); // 25 loops, then half of a forward loop
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_FLOAT_EQ(Value, 5.0f) << "loop 25 (odd-numbered from 0: backwards) halfway";
    EXPECT_NEAR(tween->Elapsed(), 25.5f, 1e-4f);

    tween->Kill();
    StepFrames(3);
    EXPECT_FLOAT_EQ(Value, 5.0f);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenPlayback, TweensCreatedDuringThePassStartInTheNextFrame) {
    float second = 0.0f;
    TweenPtr followUp;
    // The callback runs in the middle of frame 2's pass, so the new tween joins while the engine
    // is still going through its tweens. It must not get a share of that frame.
    TweenValue(10.0f, 0.5f)->OnComplete([&] { followUp = TweenOf(second); });
    StepFrames(2);
    // This has to be an ASSERT, because the lines below use the pointer.
    ASSERT_TRUE(followUp);
    EXPECT_EQ(second, 0.0f);
    EXPECT_FLOAT_EQ(followUp->Elapsed(), 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(second, 2.5f) << "one full frame, not two";
}

TEST_F(TweenPlayback, TimeScaleAppliesUnlessIgnored) {
    float unscaled = 0.0f;
    TweenValue();
    TweenOf(unscaled)->SetUpdate(true);
    Engine::Time::SetTimeScale(0.5f);
    // At half speed a frame is worth 0.125 s, so the scaled tween has played 0.25 s and the other
    // one 0.5 s.
    StepFrames(2);
    EXPECT_FLOAT_EQ(Value, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 5.0f);

    Engine::Time::SetTimeScale(0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(Value, 2.5f) << "a paused game holds scaled tweens";
    EXPECT_FLOAT_EQ(unscaled, 7.5f);
}

TEST_F(TweenPlayback, SixtyHertzFramesFinishOnTime) {
    SetFrameStep(1.0 / 60.0);
    bool complete = false;
    TweenValue()->OnComplete([&] { complete = true; });
    // One frame before the end the value is about 9.83. The sum of sixty rounded steps may fall
    // just short of 1, and the sixtieth must still count as the end.
    StepFrames(59);
    EXPECT_FALSE(complete);
    EXPECT_LT(Value, 10.0f);
    StepFrames(1);
    EXPECT_TRUE(complete) << "60 frames of 1/60 s make one second despite rounding";
    EXPECT_EQ(Value, 10.0f);
}

TEST_F(TweenPlayback, ZeroDurationCompletesInTheFirstFrame) {
    bool complete = false;
    // A loop without length uses up no time, so repeating it forever would never get through the
    // frame. It counts as a single pass and completes, unlike other endless loops.
    TweenValue(10.0f, 0.0f)->SetLoops(-1)->OnComplete([&] { complete = true; });
    StepFrames(1);
    EXPECT_TRUE(complete) << "without a duration a forever loop plays once";
    EXPECT_EQ(Value, 10.0f);
}

} // namespace
