/*
 * Checks the timing of coroutine factories that delay, interpolate and repeat callbacks, by
 * stepping a fixed frame time and noting the frame in which each callback runs. A routine is
 * started on a host behaviour, and its first part runs inside StartCoroutine; later parts run as
 * StepFrames advances. The first group of tests covers ordinary durations, and the table after it
 * covers zero and negative ones through a journal of frame-stamped entries. A new frame step needs
 * one frame to run before a routine starts, because the start call already uses the current delta
 * time.
 */
#include "engine/Engine.h"
#include "framework/Utilities/CorCol.h"
#include "support/HeadlessFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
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
    // No frame has run since the routine was started, so this is still its start frame. At 0.25 s
    // per frame the 0.5 s delay is reached two frames later.
    const int start = Time::FrameCount();
    StepFrames(3);
    EXPECT_EQ(ranAt, start + 2);

    bool zeroRan = false;
    // Even a delay of zero waits for the next frame, so a caller can rely on the action not
    // running inside the start call.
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
    // With a quarter of the duration per step, the values 2.5, 5, 7.5 and 10 come in frames 0 to 3
    // and completion in frame 4. Six frames leave room to show that nothing more is reported.
    StepFrames(6);
    EXPECT_THAT(reports, Pointwise(FloatNear(1e-5f), std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(completedAt, lastReportAt + 1);
}

TEST_F(TimedRoutines, ProgressAndPingPongEndAboveTheirTargets) {
    SetFrameStep(0.3);
    // Lets one frame run with the new step, so that the first advance of both routines is already
    // 0.3.
    StepFrames(1);
    std::vector<float> progress, pingPong;
    host->StartCoroutine(CorCol::LerpValue01(1.0f, [&](float v) { progress.push_back(v); }));
    host->StartCoroutine(CorCol::LerpValuePingPong(1.0f, [&](float v) { pingPong.push_back(v); }));
    StepFrames(10);
    ASSERT_FALSE(progress.empty());
    // Progress goes 0.3, 0.6, 0.9, 1.2 and stops at the first value that is not below 1.
    EXPECT_NEAR(progress.back(), 1.2f, 1e-4f) << "the first t at or above 1, unclamped";
    // Here t grows by 0.6 per frame towards 2: 0.6, 1.2, 1.8, 2.4. Folded back into the range 0 to
    // 1 this gives 0.6, 0.8, 0.2, 0.4, so the last report is not 0.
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
    // Three cycles of about ten frames each end near frame 30, so 40 frames cover them with some
    // slack.
    StepFrames(40);
    ASSERT_EQ(actions.size(), 3u);
    // 0.1 has no exact binary form, so the accumulated time may cross 1 s a frame early or late.
    // That is why the cycle lengths are compared with a tolerance of one frame.
    EXPECT_NEAR(actions[0] - start, 10, 1);
    EXPECT_NEAR(actions[1] - actions[0], 10, 1);
    EXPECT_EQ(completedAt, actions[2]);

    // The flag starts true and the action would clear it, so it is still true at the end only if
    // the action did not run.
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
    // The endless forms act first and wait afterwards, unlike the counted form, which waits a
    // whole cycle before its first action.
    EXPECT_EQ(perCycle, 1);
    EXPECT_EQ(perFrame, 1);
    StepFrames(4); // 1 s
    EXPECT_EQ(perFrame, 5);
    // One run in the start call, then one each at 0.5 s and 1 s, makes three. The per-frame
    // routine has one at the start plus four frames, which makes five.
    EXPECT_EQ(perCycle, 3);
    // Deactivating the object stops the routine, so four further frames add nothing to the
    // per-frame count.
    host->GetGameObject().SetActive(false);
    StepFrames(4);
    EXPECT_EQ(perFrame, 5);
}

// Progress advances by dt / duration, so a duration of 0 reaches the end at the first step and a
// negative one moves away from it for good. Steady 0.25 s frames; frame 0 is the start call.
namespace {

// Collects callback calls as text in the order they happen, so one vector comparison checks
// values, frames, order and the absence of extra calls.
class Journal {
public:
    explicit Journal(int start) : _start(start) {}
    void Report(float value) { Note(fmt::format("report {0}", value)); }
    void Action() { Note("action"); }
    void Complete() { Note("complete"); }
    const std::vector<std::string>& Entries() const { return _entries; }

private:
    // Frames are counted from the start frame, so an entry made inside the start call begins with
    // 0 whatever the engine's absolute frame count is.
    void Note(const std::string& what) { _entries.push_back(fmt::format("{0}: {1}", Time::FrameCount() - _start, what)); }
    int _start;
    std::vector<std::string> _entries;
};

struct DurationCase {
    const char* Name;
    // A factory rather than a finished routine, because the callbacks must be bound to the journal
    // that the running test creates.
    std::function<CorCol::Routine(Journal&)> Make;
    std::vector<std::string> Expected; // over the start call and the five frames after it
    // Gives the test framework a readable name for the row; without it the parameter would be
    // printed as raw bytes.
    friend void PrintTo(const DurationCase& row, std::ostream* os) { *os << row.Name; }
};

class TimedRoutineDurations : public TimedRoutines, public ::testing::WithParamInterface<DurationCase> {};

// This helper and the two below capture the journal by reference, so the journal has to outlive
// the running routine.
CorCol::ValueUpdate Reporter(Journal& j) {
    return [&j](float v) { j.Report(v); };
}
CorCol::Action Acting(Journal& j) {
    return [&j] { j.Action(); };
}
CorCol::Action Completing(Journal& j) {
    return [&j] { j.Complete(); };
}

} // namespace

TEST_P(TimedRoutineDurations, FollowTheProgressFormulaForZeroAndNegativeDurations) {
    // Must be created in the same frame as the start call, or the expected frame numbers would be
    // shifted.
    Journal journal(Time::FrameCount());
    host->StartCoroutine(GetParam().Make(journal));
    StepFrames(5);
    EXPECT_EQ(journal.Entries(), GetParam().Expected);
}

// With a duration of 0 the first step is 0.25 / 0, which is infinity: the clamped lerp reports its
// maximum of 10, while the unclamped progress reports inf. With -1 each step subtracts 0.25, so
// the lerp stays clamped at 0 and no completion comes. Zero-length counted cycles still take one
// frame each, giving actions in frames 1 and 2. An endless repeat with a negative cycle acts once
// in the start call and then waits without end.
INSTANTIATE_TEST_SUITE_P(
    Table, TimedRoutineDurations,
    ::testing::Values(
        DurationCase{"DelayOfZero", [](Journal& j) { return CorCol::DelayAction(0.0f, Acting(j)); }, {"1: action"}},
        DurationCase{"NegativeDelay", [](Journal& j) { return CorCol::DelayAction(-1.0f, Acting(j)); }, {}},
        DurationCase{"LerpOverZero",
                     [](Journal& j) { return CorCol::LerpValue(0.0f, Reporter(j), 0.0f, 10.0f, Completing(j)); },
                     {"0: report 10", "1: complete"}},
        DurationCase{"LerpOverANegativeDuration",
                     [](Journal& j) { return CorCol::LerpValue(-1.0f, Reporter(j), 0.0f, 10.0f, Completing(j)); },
                     {"0: report 0", "1: report 0", "2: report 0", "3: report 0", "4: report 0", "5: report 0"}},
        DurationCase{"ProgressOverZero", [](Journal& j) { return CorCol::LerpValue01(0.0f, Reporter(j), Completing(j)); },
                     {"0: report inf", "1: complete"}},
        DurationCase{"ProgressOverANegativeDuration",
                     [](Journal& j) { return CorCol::LerpValue01(-1.0f, Reporter(j), Completing(j)); },
                     {"0: report -0.25", "1: report -0.5", "2: report -0.75", "3: report -1", "4: report -1.25",
                      "5: report -1.5"}},
        // t runs -0.5, -1, -1.5, ...: the ping-pong of a negative t, never reaching 2.
        DurationCase{"PingPongOverANegativeDuration",
                     [](Journal& j) { return CorCol::LerpValuePingPong(-1.0f, Reporter(j), Completing(j)); },
                     {"0: report 0.5", "1: report 1", "2: report 0.5", "3: report 0", "4: report 0.5", "5: report 1"}},
        DurationCase{"CountedRepeatOfZeroCycles",
                     [](Journal& j) { return CorCol::RepeatAction(2, 0.0f, Acting(j), Completing(j)); },
                     {"1: action", "2: action", "2: complete"}},
        DurationCase{"CountedRepeatOfNegativeCycles",
                     [](Journal& j) { return CorCol::RepeatAction(2, -1.0f, Acting(j), Completing(j)); }, {}},
        DurationCase{"EndlessRepeatOfZeroCycles", [](Journal& j) { return CorCol::RepeatAction(0.0f, Acting(j)); },
                     {"0: action", "1: action", "2: action", "3: action", "4: action", "5: action"}},
        DurationCase{"EndlessRepeatOfNegativeCycles", [](Journal& j) { return CorCol::RepeatAction(-1.0f, Acting(j)); },
                     {"0: action"}}),
    [](const ::testing::TestParamInfo<DurationCase>& info) { return std::string(info.param.Name); });
