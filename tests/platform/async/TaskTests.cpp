/*
 * Drives coroutine tasks through a headless engine, stepping frames or seconds by hand, then
 * checking when a task resumed, how it ended and what was logged. The waits are on frames, game
 * time, real time or a completion source that the test completes itself. A task started from a
 * behaviour's code is tied to a behaviour, so destroying that object cancels it; the tests keep
 * their own copy of the task handle to read its status afterwards. Probes and captured flags show
 * whether a coroutine's frame was destroyed or ran on.
 */
#include "async/Async.h"
#include "engine/Engine.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Engine;

namespace {

// Flags its destruction, to show a cancelled frame's locals are destroyed.
struct FrameProbe {
    // Must outlive the coroutine frame that holds the probe, because the destructor writes through
    // it without a null check.
    bool* Destroyed;
    ~FrameProbe() { *Destroyed = true; }
};

// Begins a five-second wait in Start, so Wait holds a running task only after a frame has been
// stepped. Tests that read Wait must step first.
class Waiter : public Behaviour {
public:
    bool Resumed = false;
    bool LocalDestroyed = false;
    Async::Task<void> Wait;

    Async::Task<void> WaitSeconds(double seconds) {
        // Lives in the coroutine frame across the wait, so its destructor runs either when the
        // body ends or when the suspended frame is destroyed. It writes into this waiter, so the
        // frame has to go before the waiter's memory does.
        FrameProbe probe{&LocalDestroyed};
        co_await Async::Delay(seconds);
        Resumed = true;
    }

protected:
    void Start() override { Wait = WaitSeconds(5.0); }
};

} // namespace

using AsyncTasks = Testing::HeadlessFixture;

TEST_F(AsyncTasks, DelayFrameResumesInTheNextFrameAndDelayOnGameTime) {
    int resumedAt = -1;
    auto frameWait = [&]() -> Async::Task<void> {
        co_await Async::DelayFrame(1);
        resumedAt = Time::FrameCount();
    };
    StepFrames(1);
    Async::Task<void> task = frameWait();
    EXPECT_FALSE(task.IsCompleted());
    StepFrames(1);
    // The step before the task began was frame 1, so a one-frame wait started after it ends in
    // frame 2.
    EXPECT_EQ(resumedAt, 2);
    EXPECT_EQ(task.Status(), Async::TaskStatus::Succeeded);

    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    StepFrames(1); // Start: the wait begins at this frame's game time
    // 299 frames of 1/60 s are about 4.98 s, just short of the 5 s wait; the single step after the
    // check reaches it.
    StepFrames(299);
    EXPECT_FALSE(waiter->Resumed);
    StepFrames(1);
    EXPECT_TRUE(waiter->Resumed) << "5 s of 1/60 s frames is 300 frames";
}

TEST_F(AsyncTasks, ResultsAndFailuresReachTheAwaiter) {
    Async::TaskCompletionSource<int> source;
    auto consumer = [&]() -> Async::Task<int> { co_return 1 + co_await source.Task(); };
    Async::Task<int> sum = consumer();
    // No frame is stepped between this call and the read of the result, so the consumer must run
    // to its end inside TrySetResult: 1 + 41 = 42.
    source.TrySetResult(41);
    EXPECT_EQ(sum.Result(), 42) << "completion resumes the awaiter synchronously";

    auto failing = []() -> Async::Task<int> {
        co_await Async::NextFrame();
        throw std::runtime_error("bad data");
    };
    bool caught = false;
    auto catcher = [&]() -> Async::Task<void> {
        try {
            co_await failing();
        } catch (const std::runtime_error& e) {
            caught = std::string(e.what()) == "bad data";
        }
    };
    // The exception travels through co_await into the catch block, so it counts as handled and
    // nothing is logged, although the catcher's own task is forgotten. Two steps cover the
    // one-frame wait.
    catcher().Forget();
    StepFrames(2);
    EXPECT_TRUE(caught);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "Unhandled"), 0);
}

TEST_F(AsyncTasks, AFireAndForgetFailureIsLoggedAsUnhandled) {
    auto failing = []() -> Async::Task<void> {
        co_await Async::NextFrame();
        throw std::runtime_error("lost");
    };
    // The returned task is dropped at once, so no awaiter can receive the exception. The coroutine
    // still runs on to its throw, and the log must show it exactly once.
    failing();
    StepFrames(2);
    EXPECT_EQ(Log().Count(LogLevel::Error, "Unhandled exception std.runtime_error: lost"), 1);
}

TEST_F(AsyncTasks, DestroyingTheOwnerWhileItsTaskWaitsDestroysTheFrameAndCancelsTheAwaiter) {
    GameObject* object = GameObject::Create("Waiter");
    auto* waiter = object->AddComponent<Waiter>();
    StepFrames(1);
    // A second handle to the same task. The waiter's own Wait member goes away with the waiter,
    // while this copy still reports the status.
    Async::Task<void> inner = waiter->Wait;
    bool awaiterSawCancel = false;
    auto outer = [&]() -> Async::Task<void> {
        try {
            co_await inner;
        } catch (const Async::OperationCanceledException&) {
            awaiterSawCancel = true;
        }
    };
    Async::Task<void> watching = outer();
    Object::Destroy(object);
    StepFrames(1);
    EXPECT_EQ(inner.Status(), Async::TaskStatus::Canceled);
    // 400 frames are about 6.7 s, past the end of the original 5 s delay, so a timer left behind
    // by the cancelled task would have fired by now.
    StepFrames(400);
    EXPECT_TRUE(awaiterSawCancel);
    // The outer task has no owning behaviour and catches the cancellation, so it runs to its end
    // instead of being cancelled itself.
    EXPECT_TRUE(watching.IsCompleted());
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "Unhandled"), 0);
}

TEST_F(AsyncTasks, CancelledFrameLocalsAreDestroyed) {
    bool destroyed = false;
    bool resumed = false;
    GameObject* object = GameObject::Create("Owner");
    struct Owner : Behaviour {};
    auto* owner = object->AddComponent<Owner>();
    (void)owner;
    // Captures by reference and is kept in a named variable, so the closure and the flags it
    // refers to outlive the suspended coroutine.
    auto body = [&]() -> Async::Task<void> {
        FrameProbe probe{&destroyed};
        co_await Async::Delay(10);
        resumed = true;
    };
    Async::Task<void> task;
    {
        // Tasks created while a behaviour's code runs are bound to it.
        Runtime::OwnerScope scope(owner);
        task = body();
    }
    Object::Destroy(object);
    StepFrames(1);
    EXPECT_TRUE(destroyed);
    // Goes past the 10 s delay, to show that destroying the frame also keeps its continuation from
    // running later.
    AdvanceSeconds(11);
    EXPECT_FALSE(resumed);
}

TEST_F(AsyncTasks, WhenAllAndRealTimeDelays) {
    double realStart = Time::RealtimeSinceStartup();
    auto realWait = []() -> Async::Task<void> { co_await Async::DelayRealtime(30); };
    auto frames = []() -> Async::Task<void> { co_await Async::DelayFrame(3); };
    // The two waits use different clocks: three frames pass early, so the 30 s of real time
    // decides when the combined task completes. At 29.9 s it must still be pending, at 30.1 s it
    // must be done.
    Async::Task<void> all = Async::WhenAll(realWait(), frames());
    AdvanceSeconds(29.9);
    EXPECT_FALSE(all.IsCompleted());
    AdvanceSeconds(0.2);
    EXPECT_TRUE(all.IsCompleted());
    EXPECT_GE(Time::RealtimeSinceStartup() - realStart, 30.0);
}

TEST_F(AsyncTasks, TasksStillWaitingAtTeardownAreReleased) {
    Async::TaskCompletionSource<int> never;
    bool destroyed = false;
    auto body = [&]() -> Async::Task<void> {
        FrameProbe probe{&destroyed};
        co_await never.Task();
    };
    // Nothing completes the source and the handle is dropped, so only stopping the engine can
    // destroy this suspended frame.
    body();
    StopEngine();
    EXPECT_TRUE(destroyed) << "no frame outlives the engine";
}

namespace {

// A behaviour with work of its own that others may start.
class Worker : public Behaviour {
public:
    int Touched = 0;
    Async::Task<void> Work(double seconds) {
        co_await Async::Delay(seconds);
        ++Touched; // reads the worker: must never run once the worker is gone
    }
};

// Starts a worker's member coroutine from its own Update, once.
class Starter : public Behaviour {
public:
    Ref<Worker> Target;
    Async::Task<void> Started;

protected:
    void Update() override {
        // A valid Started makes this run once; an unset or destroyed Target is skipped rather than
        // dereferenced.
        if (Started.IsValid() || !Target) return;
        Started = Target->Work(1.0);
    }
};

} // namespace

// A member coroutine belongs to its own behaviour, whoever starts it: the starter's death does not
// stop the worker's work, and the worker's death stops it, even though the starter lives on.
TEST_F(AsyncTasks, AMemberCoroutineIsBoundToItsOwnBehaviourNotToTheCaller) {
    for (bool destroyWorker : {true, false}) {
        SCOPED_TRACE(destroyWorker ? "worker destroyed mid-wait" : "starter destroyed mid-wait");
        auto* worker = GameObject::Create("Worker")->AddComponent<Worker>();
        auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
        starter->Target = worker;
        StepFrames(2);
        ASSERT_TRUE(starter->Started.IsValid());
        // Copied before the destruction below, because in the second pass the starter goes away
        // together with its Started member.
        Async::Task<void> work = starter->Started;
        Ref<Worker> workerRef(worker);
        Object::Destroy(destroyWorker ? static_cast<Object*>(&worker->GetGameObject()) : &starter->GetGameObject());
        // Twice the 1 s wait, so work that was still alive has finished and Touched has been
        // raised once.
        AdvanceSeconds(2.0);
        if (destroyWorker) {
            EXPECT_FALSE(workerRef);
            EXPECT_EQ(work.Status(), Async::TaskStatus::Canceled);
        } else {
            ASSERT_TRUE(workerRef);
            EXPECT_EQ(workerRef->Touched, 1);
            EXPECT_EQ(work.Status(), Async::TaskStatus::Succeeded);
            // The worker survives this pass and is removed here. The starter left over from the
            // first pass has lost its target, so its Update does nothing.
            Object::Destroy(&workerRef->GetGameObject());
            StepFrames(1);
        }
    }
}

// A lambda started from a behaviour's callback still belongs to that behaviour.
TEST_F(AsyncTasks, ALambdaCoroutineIsBoundToTheBehaviourWhoseCallbackStartsIt) {
    class LambdaStarter : public Behaviour {
    public:
        Async::Task<void> Started;
        bool Resumed = false;

    protected:
        void Start() override {
            Started = [this]() -> Async::Task<void> {
                co_await Async::Delay(1.0);
                Resumed = true;
            }();
        }
    };
    auto* starter = GameObject::Create("Starter")->AddComponent<LambdaStarter>();
    StepFrames(2);
    // Taken while the starter still exists; its member cannot be read after the destruction.
    Async::Task<void> started = starter->Started;
    Object::Destroy(&starter->GetGameObject());
    AdvanceSeconds(2.0);
    EXPECT_EQ(started.Status(), Async::TaskStatus::Canceled);
}

// Work that resumes while an engine is being torn down finds no scheduler and is cancelled; it
// never creates one that would outlive the engine, so the next engine's tasks resume as usual.
TEST_F(AsyncTasks, TeardownCreatesNoSchedulerAndTheNextEngineResumesTasks) {
    bool continuationRan = false;
    Async::TaskCompletionSource<void> gate;
    auto waitsForGate = [&]() -> Async::Task<void> {
        co_await gate.Task();
        // The flag is true only between the gate opening and the second wait ending. Finding it
        // true after the stop therefore proves both that the waiter ran on and that it never got
        // past NextFrame.
        continuationRan = true;
        co_await Async::NextFrame(); // during teardown: nothing may schedule this
        continuationRan = false;
    };
    Async::Task<void> outer = [&]() -> Async::Task<void> { co_await waitsForGate(); }();
    StepFrames(1);
    // The engine tears down while `outer` waits: cancelling it wakes nothing that runs later.
    class ReleasesGateOnDestroy : public Behaviour {
    public:
        Async::TaskCompletionSource<void>* Gate = nullptr;

    protected:
        void OnDestroy() override { Gate->TrySetResult(); }
    };
    // Gate has to be set before the engine stops, since OnDestroy dereferences it unchecked. The
    // source itself is a local of the test and outlives the engine.
    GameObject::Create("Releaser")->AddComponent<ReleasesGateOnDestroy>()->Gate = &gate;
    StopEngine();
    EXPECT_TRUE(continuationRan) << "the gate opened during teardown and the waiter ran on";
    EXPECT_TRUE(outer.IsCompleted());

    StartEngine();
    int resumedAt = -1;
    auto yieldOnce = [&]() -> Async::Task<void> {
        co_await Async::NextFrame();
        resumedAt = Time::FrameCount();
    };
    Async::Task<void> next = yieldOnce();
    StepFrames(2);
    EXPECT_EQ(resumedAt, 1) << "a one-frame wait of the next engine resumes in its first frame";
}
