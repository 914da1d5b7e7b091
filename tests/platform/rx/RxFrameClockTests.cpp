/*
 * Checks when timers, frame streams, delays and routines deliver, by stepping a headless engine
 * one frame at a time. A typical test runs frame 1 first, so that its subscriptions start at game
 * time 0, then subscribes, steps a known number of frames and compares a journal. Record and Mark
 * write to the same journal, so it shows the order across streams as well as the frame numbers.
 * Due frames follow from the 1/60 s step: 0.5 s counted from frame 1 ends 30 frames later, in
 * frame 31.
 */
#include "rx/CompositeDisposable.h"
#include "rx/FrameSources.h"
#include "rx/Subject.h"

#include "support/HeadlessFixture.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Rx;
using Engine::Time;

namespace {

using Lines = std::vector<std::string>;

class RxFrameClock : public Testing::HeadlessFixture {
protected:
    // Several tests make observers throw on purpose.
    RxFrameClock() { Engine::Debug::SetConsoleEnabled(false); }
    ~RxFrameClock() override { Engine::Debug::SetConsoleEnabled(true); }

    // Records "<value>@<frame>" and "completed@<frame>".
    template <class T>
    DisposablePtr Record(const Observable<T>& stream) {
        // The callbacks point at the fixture, so a stream must not deliver once the fixture is
        // gone, even if its handle was dropped.
        return stream.Subscribe(
            [this](const T& value) { _events.push_back(std::to_string(value) + "@" + std::to_string(Time::FrameCount())); },
            [this](std::exception_ptr) { _events.push_back("error@" + std::to_string(Time::FrameCount())); },
            [this] { _events.push_back("completed@" + std::to_string(Time::FrameCount())); });
    }

    // A marker for each occurrence of a loop timing, to show where in the frame a value arrives.
    DisposablePtr Mark(const Observable<int64_t>& timing, const std::string& name) {
        return timing.Subscribe([this, name] { _events.push_back(name); });
    }

    Lines _events;
};

} // namespace

// Frame 1 runs at game time 0; each later frame adds 1/60 s.
TEST_F(RxFrameClock, TimerFiresOnceAtTheFirstUpdateItIsDueThenCompletes) {
    StepFrames(1);
    auto timer = Record(Timer(0.5));
    // Reaches frame 30 at 29/60 s, just short of 0.5; the next frame is 31, at 30/60 s.
    StepFrames(29);
    EXPECT_TRUE(_events.empty());
    StepFrames(1);
    EXPECT_EQ(_events, (Lines{"0@31", "completed@31"}));
    EXPECT_NEAR(Time::Now(), 0.5, 1e-6);
    StepFrames(60);
    EXPECT_EQ(_events.size(), 2u);
    timer->Dispose();
}

TEST_F(RxFrameClock, ADisposedTimerNeverFiresAndADroppedHandleDoesNotCancel) {
    StepFrames(1);
    auto cancelled = Record(Timer(0.1));
    // Nobody keeps this handle, yet the timer fires after 12 frames, in frame 13. The other timer,
    // due in frame 7, is disposed in frame 4.
    Record(Timer(0.2));
    StepFrames(3);
    cancelled->Dispose();
    StepFrames(20);
    EXPECT_EQ(_events, (Lines{"0@13", "completed@13"}));
}

TEST_F(RxFrameClock, ATimerDisposedByItsOwnObserverDoesNotComplete) {
    StepFrames(1);
    DisposablePtr timer;
    // The observer uses `timer` by reference, which works because it fires in a later frame, after
    // the assignment. Disposing during the value suppresses the completion that would follow it.
    timer = Timer(0.05).Subscribe([&] { timer->Dispose(); _events.push_back("fired"); }, [](std::exception_ptr) {},
                                  [&] { _events.push_back("completed"); });
    StepFrames(10);
    EXPECT_EQ(_events, (Lines{"fired"}));
}

TEST_F(RxFrameClock, GameTimeTimersFollowTheTimeScaleAndRealtimeTimersDoNot) {
    StepFrames(1);
    Time::SetTimeScale(0.0f);
    auto game = Record(Timer(0.5).Select([](int64_t) { return 1; }));
    auto real = Record(TimerRealtime(0.5).Select([](int64_t) { return 2; }));
    StepFrames(30);
    EXPECT_EQ(_events, (Lines{"2@31", "completed@31"}));
    Time::SetTimeScale(1.0f);
    // Game time stood still until frame 31, so the game timer still needs its whole 0.5 s: 30 more
    // frames, to frame 61.
    StepFrames(31);
    EXPECT_EQ(_events, (Lines{"2@31", "completed@31", "1@61", "completed@61"}));
}

TEST_F(RxFrameClock, IntervalEmitsEachPeriodCountedFromTheSubscription) {
    StepFrames(1);
    std::vector<double> times;
    auto interval = Interval(0.25).Subscribe([&](int64_t value) {
        EXPECT_EQ(value, static_cast<int64_t>(times.size()));
        times.push_back(Time::Now());
    });
    AdvanceSeconds(1.0);
    ASSERT_EQ(times.size(), 4u);
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.25 * static_cast<double>(i + 1), 1e-6);
    interval->Dispose();
    StepFrames(30);
    EXPECT_EQ(times.size(), 4u);
}

TEST_F(RxFrameClock, AFrameSpanningSeveralPeriodsDeliversOneValuePerPeriod) {
    StepFrames(1);
    auto interval = Record(Interval(0.1));
    // Set after frame 1, so time goes 0, 0.3, 0.6: frame 2 covers the periods ending at 0.1, 0.2
    // and 0.3, frame 3 the next three.
    SetFrameStep(0.3);
    StepFrames(2);
    EXPECT_EQ(_events, (Lines{"0@2", "1@2", "2@2", "3@3", "4@3", "5@3"}));
    interval->Dispose();
}

TEST_F(RxFrameClock, FrameSourcesRunAtTheirTimingsInFrameOrder) {
    // 0.04 s frames: exactly two physics steps each.
    SetFrameStep(0.04);
    CompositeDisposable bag;
    // Subscribed in the reverse of frame order, so the expected order can only come from the
    // timings.
    bag.Add(Mark(EveryEndOfFrame(), "E"));
    bag.Add(Mark(EveryLateUpdate(), "L"));
    auto update = Mark(EveryUpdate(), "U");
    bag.Add(Mark(EveryFixedUpdate(), "F"));
    StepFrames(1);
    EXPECT_EQ(_events, (Lines{"F", "F", "U", "L", "E"}));

    update->Dispose();
    _events.clear();
    StepFrames(1);
    EXPECT_EQ(_events, (Lines{"F", "F", "L", "E"}));
}

TEST_F(RxFrameClock, FrameSourcesCountFromTheirSubscription) {
    StepFrames(5);
    std::vector<int64_t> counts;
    auto updates = EveryUpdate().Subscribe([&](int64_t count) { counts.push_back(count); });
    StepFrames(3);
    EXPECT_EQ(counts, (std::vector<int64_t>{0, 1, 2}));
    updates->Dispose();
}

TEST_F(RxFrameClock, AnObserverExceptionIsLoggedAndTheIntervalGoesOn) {
    StepFrames(1);
    int calls = 0;
    auto interval = Interval(0.1).Subscribe([&] {
        ++calls;
        throw std::runtime_error("tick failed");
    });
    AdvanceSeconds(0.3);
    EXPECT_EQ(calls, 3);
    // Ticks at 0.1, 0.2 and 0.3 s give three calls, and each throw is logged on its own.
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, "tick failed"), 3);
    interval->Dispose();
}

TEST_F(RxFrameClock, ThrottleFirstLetsTheFirstOfEachWindowThrough) {
    StepFrames(1);
    Subject<int> presses;
    std::vector<int> passed;
    // The window opens with the value that passes and lasts 0.1 s, or six frames. Press 6 comes
    // 0.1 s after press 0 and passes, so the end of a window is already outside it.
    auto subscription = presses.AsObservable().ThrottleFirst(0.1).Subscribe([&](int frame) { passed.push_back(frame); });
    for (int frame = 0; frame < 30; ++frame) {
        presses.OnNext(frame);
        presses.OnNext(1000 + frame); // the rest of a burst in one frame never passes
        StepFrames(1);
    }
    // A press every 1/60 s: one passes every six frames.
    EXPECT_EQ(passed, (std::vector<int>{0, 6, 12, 18, 24}));
}

TEST_F(RxFrameClock, DelayReemitsEachValueLaterAtUpdateTiming) {
    StepFrames(1);
    Subject<int> source;
    auto update = Mark(EveryUpdate(), "U");
    auto late = Mark(EveryLateUpdate(), "L");
    auto delayed = Record(source.AsObservable().Delay(0.5));
    source.OnNext(7);
    AdvanceSeconds(0.25);
    source.OnNext(8);
    // The source completes while 7 and 8 are still waiting; the completion is held back and
    // follows 8 in frame 46.
    source.OnCompleted();
    _events.clear();

    AdvanceSeconds(0.25);
    EXPECT_EQ(_events.back(), "L");
    // The last three entries are U, 7@31 and L, so the value comes between the update and late
    // update markers of its frame.
    EXPECT_EQ(_events[_events.size() - 3], "U");
    EXPECT_EQ(_events[_events.size() - 2], "7@31");

    _events.clear();
    AdvanceSeconds(0.25);
    EXPECT_EQ((Lines{_events.end() - 4, _events.end()}), (Lines{"U", "8@46", "completed@46", "L"}));
}

TEST_F(RxFrameClock, DisposingADelayDropsWhatIsPending) {
    StepFrames(1);
    Subject<int> source;
    auto delayed = Record(source.AsObservable().Delay(0.1));
    source.OnNext(1);
    StepFrames(2);
    // The value would be due in frame 7; disposing in frame 3 discards it and also detaches from
    // the source.
    delayed->Dispose();
    StepFrames(20);
    EXPECT_TRUE(_events.empty());
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(RxFrameClock, PendingDelayedValuesArriveEvenIfTheSourceIsGone) {
    StepFrames(1);
    auto source = std::make_unique<Subject<int>>();
    Record(source->AsObservable().Delay(0.1));
    source->OnNext(1);
    source->OnNext(2);
    // Destroying the subject neither cancels the waiting values nor adds a completion. Both were
    // sent in frame 1 and arrive in order six frames later.
    source.reset();
    StepFrames(7);
    EXPECT_EQ(_events, (Lines{"1@7", "2@7"}));
}

TEST_F(RxFrameClock, AnErrorPassesADelayAtOnce) {
    StepFrames(1);
    Subject<int> source;
    auto delayed = Record(source.AsObservable().Delay(1.0));
    source.OnNext(1);
    // The error arrives inside OnError and drops the waiting value; the 70 frames below run past
    // frame 61, where that value was due.
    source.OnError(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_EQ(_events, (Lines{"error@1"}));
    StepFrames(70);
    EXPECT_EQ(_events.size(), 1u);
}

TEST_F(RxFrameClock, SubscriptionsOutliveTheRuntime) {
    StepFrames(1);
    Subject<int> source;
    auto interval = Record(Interval(0.1));
    auto delayed = Record(source.AsObservable().Delay(0.5));
    auto forgotten = Interval(0.1).Subscribe([] {});
    source.OnNext(1);
    StepFrames(3);
    // Three frames are too few for any of these periods, so everything is still pending here.
    // Disposing afterwards has to work without a running engine.
    StopEngine();
    interval->Dispose();
    delayed->Dispose();
    EXPECT_TRUE(_events.empty());
}

namespace {

// Counts its steps; ends after `length` steps, or throws at step `throwAt`.
class StepCounter final : public Engine::IRoutine {
public:
    StepCounter(int& steps, int length, int throwAt = -1) : _steps(steps), _length(length), _throwAt(throwAt) {}
    bool MoveNext() override {
        // The step is counted before it can fail, so `throwAt` counts from 1 and the failing step
        // is included. The default -1 never matches a count rising from 0.
        if (++_steps == _throwAt) throw std::runtime_error("step failed");
        // With length 3, two calls return true and the third returns false, which ends the
        // routine.
        return _steps < _length;
    }

private:
    int& _steps;
    int _length;
    int _throwAt;
};

// Routine streams carry Unit; the recorder prints numbers.
int AsZero(Unit) { return 0; }

} // namespace

TEST_F(RxFrameClock, ARoutineStepsAtOnceThenEachFrameAndReportsItsEnd) {
    StepFrames(1);
    int steps = 0;
    auto routine = Record(FromRoutine([&] { return std::make_unique<StepCounter>(steps, 3); }).Select(AsZero));
    // The first step runs inside Subscribe, in frame 1; frames 2 and 3 bring the other two, and
    // the third ends the stream.
    EXPECT_EQ(steps, 1);
    StepFrames(1);
    EXPECT_TRUE(_events.empty());
    StepFrames(5);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(_events, (Lines{"0@3", "completed@3"}));
}

TEST_F(RxFrameClock, ADisposedRoutineStopsAndAThrowingStepIsTheError) {
    StepFrames(1);
    int stopped = 0;
    auto routine = FromRoutine([&] { return std::make_unique<StepCounter>(stopped, 100); }).Subscribe([] {});
    StepFrames(2);
    routine->Dispose();
    StepFrames(5);
    EXPECT_EQ(stopped, 3);

    int failing = 0;
    // Subscribed in frame 8, where step 1 runs; step 2 throws in frame 9 and reaches the error
    // observer.
    auto faulty = Record(FromRoutine([&] { return std::make_unique<StepCounter>(failing, 100, 2); }).Select(AsZero));
    StepFrames(3);
    EXPECT_EQ(failing, 2);
    EXPECT_EQ(_events, (Lines{"error@9"}));
}
