/*
 * Checks the timed coroutines of CorCol by starting them on a behaviour and stepping frames of a
 * set length. Callbacks record values or Time::FrameCount(), and the tests work out from delay and
 * frame step in which frame each must come. After changing the step a test runs one more frame, so
 * that the coroutines see the new DeltaTime from their start.
 */
#include "engine/Engine.h"
#include "framework/Utilities/CorCol.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using Ferrokit::Utilities::CorCol;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {
class Host : public Behaviour {};

class TimedRoutines : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        SetFrameStep(0.25);
        host = GameObject::Create("Host")->AddComponent<Host>();
        StepFrames(1); // a frame has run, so DeltaTime is the steady 0.25 s
    }
    Host* host = nullptr;
};
} // namespace

TEST_F(TimedRoutines, DelayActionRunsOnceTheDelayHasAccumulatedNeverInTheStartFrame) {
    int ranAt = -1;
    host->StartCoroutine(CorCol::DelayAction(0.5f, [&] { ranAt = Time::FrameCount(); }));
    const int start = Time::FrameCount();
    // At 0.25 s per frame the 0.5 s are full after two frames. The third frame would show a second
    // run, as it would overwrite ranAt.
    StepFrames(3);
    EXPECT_EQ(ranAt, start + 2);

    bool zeroRan = false;
    host->StartCoroutine(CorCol::DelayAction(0.0f, [&] { zeroRan = true; }));
    EXPECT_FALSE(zeroRan);
    StepFrames(1);
    EXPECT_TRUE(zeroRan);
}

TEST_F(TimedRoutines, LerpValueReportsFromTheFirstStepToExactlyMaxThenCompletesAFrameLater) {
    std::vector<float> reports;
    int completedAt = -1, lastReportAt = -1;
    host->StartCoroutine(CorCol::LerpValue(
        1.0f,
        [&](float v) {
            reports.push_back(v);
            lastReportAt = Time::FrameCount();
        },
        0.0f, 10.0f, [&] { completedAt = Time::FrameCount(); }));
    // Four steps of 0.25 bring the progress to 1 and the values to 2.5, 5, 7.5 and 10; the fifth
    // frame completes and the sixth leaves room for a stray report.
    StepFrames(6);
    EXPECT_THAT(reports, Pointwise(FloatNear(1e-5f), std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(completedAt, lastReportAt + 1);
}

TEST_F(TimedRoutines, ProgressAndPingPongEndAboveTheirTargets) {
    SetFrameStep(0.3);
    StepFrames(1);
    std::vector<float> progress, pingPong;
    host->StartCoroutine(CorCol::LerpValue01(1.0f, [&](float v) { progress.push_back(v); }));
    host->StartCoroutine(CorCol::LerpValuePingPong(1.0f, [&](float v) { pingPong.push_back(v); }));
    StepFrames(10);
    ASSERT_FALSE(progress.empty());
    EXPECT_NEAR(progress.back(), 1.2f, 1e-4f) << "the first t at or above 1, unclamped";
    // The values fit a progress of 0.6 per frame folded back at 1: 0.6, 1.2 to 0.8, 1.8 to 0.2,
    // and 2.4 to 0.4, the first at or above 2.
    EXPECT_THAT(pingPong, Pointwise(FloatNear(1e-4f), std::vector<float>{0.6f, 0.8f, 0.2f, 0.4f}));
}

TEST_F(TimedRoutines, CountedRepeatRunsOncePerCycleAndCompletesWithTheLastAction) {
    SetFrameStep(0.1);
    StepFrames(1);
    std::vector<int> actions;
    int completedAt = -1;
    host->StartCoroutine(CorCol::RepeatAction(3, 1.0f, [&] { actions.push_back(Time::FrameCount()); },
                                              [&] { completedAt = Time::FrameCount(); }));
    const int start = Time::FrameCount();
    StepFrames(40);
    ASSERT_EQ(actions.size(), 3u);
    // Adding 0.1 in floating point may reach 1 s a frame early or late, hence the tolerance of one
    // frame.
    EXPECT_NEAR(actions[0] - start, 10, 1);
    EXPECT_NEAR(actions[1] - actions[0], 10, 1);
    EXPECT_EQ(completedAt, actions[2]);

    bool neverRan = true, completedAtOnce = false;
    host->StartCoroutine(CorCol::RepeatAction(0, 1.0f, [&] { neverRan = false; }, [&] { completedAtOnce = true; }));
    EXPECT_TRUE(completedAtOnce) << "inside the start call";
    StepFrames(20);
    EXPECT_TRUE(neverRan);
}

TEST_F(TimedRoutines, EndlessRepeatsStartAtOnceAndStopWithTheirBehaviour) {
    int perCycle = 0, perFrame = 0;
    host->StartCoroutine(CorCol::RepeatAction(0.5f, [&] { ++perCycle; }));
    host->StartCoroutine(CorCol::RepeatAction([&] { ++perFrame; }));
    EXPECT_EQ(perCycle, 1);
    EXPECT_EQ(perFrame, 1);
    StepFrames(4); // 1 s
    EXPECT_EQ(perFrame, 5);
    // One run inside the start call, then one at 0.5 s and one at 1 s.
    EXPECT_EQ(perCycle, 3);
    host->GetGameObject().SetActive(false);
    StepFrames(4);
    EXPECT_EQ(perFrame, 5);
}
