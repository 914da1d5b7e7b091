/*
 * Tests the ways to stop, finish or hold a running tween: from outside, from its own callbacks,
 * through its target and by shutting the engine down. Frames last 0.25 s and the fixture's default
 * tween runs linearly from 0 to 10 in one second, so each played frame adds 2.5 and the expected
 * numbers follow from counting frames. Callbacks leave strings or counts behind, which show
 * whether completion and kill were reported, how often and in which order. Log entries do the same
 * for exceptions.
 */
#include "TweenFixture.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tweens;
using Engine::LogLevel;

namespace {

using TweenControl = Testing::TweenFixture;

TEST_F(TweenControl, KillLeavesTheValueWhereItIs) {
    std::vector<std::string> calls;
    TweenPtr tween = TweenValue()->OnComplete([&] { calls.push_back("complete"); })->OnKill([&] {
        calls.push_back("kill");
    });
    StepFrames(2);
    tween->Kill();
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(tween->IsPlaying());
    StepFrames(4);
    EXPECT_FLOAT_EQ(Value, 5.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
    // Asking a dead tween to complete must neither move the value on from 5 nor repeat the kill
    // callback.
    tween->Kill(true);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"}) << "a dead tween cannot complete";
}

TEST_F(TweenControl, KillWithCompleteJumpsToTheEndFirst) {
    std::vector<std::string> calls;
    // The completion text contains Value as read inside the callback, so it proves that the end
    // value is written before OnComplete runs. Only after that comes the kill callback.
    TweenPtr tween = TweenValue()->OnComplete([&] { calls.push_back("complete at " + std::to_string(Value)); })->OnKill([&] {
        calls.push_back("kill");
    });
    StepFrames(1);
    tween->Kill(true);
    EXPECT_EQ(Value, 10.0f) << "at once, not at the next frame";
    EXPECT_EQ(calls, (std::vector<std::string>{"complete at 10.000000", "kill"}));
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenControl, CompleteFindsTheFinalValueOfTheLoops) {
    float yoyo = 0.0f;
    float forever = 0.0f;
    float waiting = 3.0f;
    TweenPtr even = TweenOf(yoyo)->SetLoops(2, LoopType::Yoyo);
    TweenPtr endless = TweenOf(forever)->SetLoops(-1, LoopType::Restart);
    TweenPtr delayed = TweenOf(waiting)->SetDelay(5.0f);
    // After 1.25 s the yoyo tween is at 7.5 on its way back, the endless one is at 2.5 in its
    // second loop, and the delayed one still holds its own 3.
    StepFrames(5); // loop 1 of each has begun
    even->Complete();
    endless->Complete();
    delayed->Complete();
    EXPECT_EQ(yoyo, 0.0f) << "two yoyo loops end where they began";
    EXPECT_EQ(forever, 10.0f) << "a forever loop completes at the end of its current loop";
    EXPECT_EQ(waiting, 10.0f) << "the delay is skipped";
    EXPECT_FALSE(even->IsActive());
    EXPECT_FALSE(endless->IsActive());
    EXPECT_FALSE(delayed->IsActive());
}

TEST_F(TweenControl, PauseHoldsTimeAndPlayResumes) {
    TweenPtr tween = TweenValue()->SetDelay(0.25f);
    // The first frame is used up by the delay and the second plays, so the pause begins at 2.5.
    // The three paused frames must add nothing, and one more after Play gives 5.
    StepFrames(2);
    tween->Pause();
    EXPECT_TRUE(tween->IsActive());
    EXPECT_FALSE(tween->IsPlaying());
    StepFrames(3);
    EXPECT_FLOAT_EQ(Value, 2.5f);
    tween->Play();
    StepFrames(1);
    EXPECT_FLOAT_EQ(Value, 5.0f);
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.5f) << "the delay is not counted";
}

TEST_F(TweenControl, KillByTargetAndKillAll) {
    auto* a = Engine::GameObject::Create("A");
    auto* b = Engine::GameObject::Create("B");
    float x = 0.0f, y = 0.0f, z = 0.0f;
    TweenPtr ofA1 = TweenOf(x)->SetTarget(a);
    TweenPtr ofA2 = TweenOf(y)->SetTarget(a);
    TweenPtr ofB = TweenOf(z)->SetTarget(b);
    StepFrames(1);
    // The result is the number of tweens killed. The flag completes them first, so x and y jump
    // from 2.5 to 10, and a second call for the same target finds none left.
    EXPECT_EQ(Tween::Kill(*a, true), 2);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_TRUE(ofB->IsActive());
    EXPECT_EQ(Tween::Kill(*a), 0);

    TweenPtr untargeted = TweenValue();
    // This also reaches tweens that have no target. Nothing is completed: z keeps the 2.5 from its
    // single frame.
    Tween::KillAll();
    EXPECT_FALSE(ofB->IsActive());
    EXPECT_FALSE(untargeted->IsActive());
    StepFrames(1);
    EXPECT_FLOAT_EQ(z, 2.5f);
    EXPECT_EQ(Value, 0.0f) << "killed before it ever ran";
}

TEST_F(TweenControl, DestroyedTargetKillsSilently) {
    auto* object = Engine::GameObject::Create("Animated");
    int writes = 0;
    bool anyCallback = false;
    // The setter only counts its calls, so a write after the target is gone would show up even
    // though the value itself means nothing here.
    TweenPtr tween = Tween::To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f)
                         ->SetTarget(object)
                         ->OnComplete([&] { anyCallback = true; })
                         ->OnKill([&] { anyCallback = true; });
    StepFrames(1);
    EXPECT_EQ(writes, 1);
    Engine::Object::Destroy(object);
    StepFrames(1); // the object goes at the end of this frame; the tween still wrote in its update
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(tween->IsActive()) << "inactive as soon as the target is gone";
    StepFrames(3);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(anyCallback);
    // Losing the target is a normal end, not a fault, so nothing may be logged as an error.
    EXPECT_TRUE(Log().EntriesAt(LogLevel::Error).empty());
}

TEST_F(TweenControl, CallbacksMayKillThemselvesAndOthers) {
    float first = 0.0f, second = 0.0f, third = 0.0f;
    int thirdKills = 0;
    TweenPtr a = TweenOf(first);
    TweenPtr b = TweenOf(second);
    TweenPtr c = TweenOf(third)->OnKill([&] { ++thirdKills; });
    b->OnUpdate([&] {
        if (second >= 5.0f) Tween::KillAll();
    });
    // In the second frame a has already moved to 5 when b reaches 5 and kills everything. c comes
    // later in the same pass, so it keeps the 2.5 of the first frame, yet its kill callback still
    // runs once.
    StepFrames(2);
    EXPECT_FLOAT_EQ(first, 5.0f);
    EXPECT_FLOAT_EQ(second, 5.0f);
    EXPECT_FLOAT_EQ(third, 2.5f) << "killed before its turn in the frame's pass";
    EXPECT_EQ(thirdKills, 1);
    EXPECT_FALSE(a->IsActive() || b->IsActive() || c->IsActive());

    TweenPtr self = TweenValue(20.0f);
    self->OnUpdate([&] { self->Kill(); });
    float later = 0.0f;
    // This tween runs after self in the same pass. If Kill(true) still worked on a dead tween,
    // Value would jump from 5 to 20.
    TweenOf(later)->OnUpdate([&] { self->Kill(true); }); // already dead: no effect
    StepFrames(2);
    EXPECT_FLOAT_EQ(Value, 5.0f) << "20 * 0.25, then killed by its own update";
    EXPECT_FLOAT_EQ(later, 5.0f);
}

TEST_F(TweenControl, CompletingFromOwnCallbackEndsCleanly) {
    int completions = 0;
    TweenPtr tween = TweenValue()->OnComplete([&] { ++completions; });
    // Complete is called while the tween is in the middle of its own update. The first frame
    // writes 2.5, then the callback takes the value to 10, and the completion must be counted only
    // once.
    tween->OnUpdate([&] { tween->Complete(); });
    StepFrames(1);
    EXPECT_EQ(Value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());

    float other = 0.0f;
    int otherCompletions = 0;
    TweenPtr killer = TweenOf(other, 10.0f, 0.5f)->OnComplete([&] { ++otherCompletions; });
    killer->OnUpdate([&] {
        // The half-second tween reaches 10 in its second frame, where it would complete anyway.
        // The kill request from inside that step must not cause a second completion.
        if (other == 10.0f) killer->Kill(true); // already finishing: completes once, ends dead
    });
    StepFrames(2);
    EXPECT_EQ(otherCompletions, 1);
    EXPECT_FALSE(killer->IsActive());
}

TEST_F(TweenControl, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    float other = 0.0f;
    int kills = 0;
    // It lasts exactly one frame, so its OnComplete throws in the first step. The kill callback
    // must run all the same.
    TweenPtr faulty = TweenValue(10.0f, 0.25f)
                          ->OnComplete([] { throw std::runtime_error("complete failed"); })
                          ->OnKill([&] { ++kills; });
    TweenPtr later = TweenOf(other);
    // The first write throws, which ends this tween. If it stayed alive, the four frames of the
    // test would log the message four times.
    TweenPtr setterFails = Tween::To([] { return 0.0f; }, [](float) { throw std::logic_error("bad setter"); }, 1.0f, 1.0f);
    StepFrames(1);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "complete failed"), 1);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "bad setter"), 1);
    EXPECT_FALSE(faulty->IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_FLOAT_EQ(other, 2.5f) << "the tween after the faulty one ran in the same frame";
    StepFrames(3);
    EXPECT_EQ(other, 10.0f);
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "bad setter"), 1) << "killed, so reported once";
}

TEST_F(TweenControl, FinishedTweensAreReleasedEvenWhenCallbacksHoldThem) {
    std::weak_ptr<Tween> watch;
    {
        TweenPtr tween = TweenValue(10.0f, 0.5f);
        // The tween owns the callback and the callback owns the tween, so the count cannot reach
        // zero unless the finished tween lets go of its callbacks.
        tween->OnComplete([tween] { (void)tween; }); // a reference cycle through the callback
        watch = tween;
    }
    StepFrames(1);
    EXPECT_FALSE(watch.expired()) << "the engine keeps a running tween alive";
    StepFrames(1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TweenControl, TeardownReleasesRunningTweensWithoutCallbacks) {
    auto* object = Engine::GameObject::Create("Animated");
    int callbacks = 0;
    std::vector<std::weak_ptr<Tween>> watched;
    {
        TweenPtr forever = TweenValue()->SetLoops(-1, LoopType::Yoyo)->OnKill([&] { ++callbacks; });
        // The handle captured here, like the one in the sequence's OnComplete, forms a cycle that
        // the shutdown has to break.
        forever->OnUpdate([forever] { (void)forever; });
        TweenPtr child = Tweens::DOMove(object->GetTransform(), {5, 0, 0}, 2.0f);
        SequencePtr sequence = Sequence::Create()->Append(child)->AppendCallback([&] { ++callbacks; });
        sequence->OnComplete([sequence, &callbacks] { ++callbacks; });
        TweenPtr waiting = TweenValue()->SetDelay(10.0f)->OnKill([&] { ++callbacks; });
        watched = {forever, child, sequence, waiting};
    }
    // After 0.5 s nothing has ended: the child needs 2 s, the waiting tween has a delay of 10 s
    // and the first one loops forever. A count other than 0 would therefore come from the
    // shutdown.
    StepFrames(2);
    StopEngine();
    for (const auto& tween : watched) EXPECT_TRUE(tween.expired());
    EXPECT_EQ(callbacks, 0);
    EXPECT_THROW(TweenValue(), std::logic_error) << "no engine, no tweens";

    StartEngine();
    SetFrameStep(kFrame);
    // The endless tween left Value at 5. Without the reset the new tween would go from 5 towards
    // 10 and show 6.25 after one frame instead of 2.5.
    Value = 0.0f;
    TweenValue();
    StepFrames(1);
    EXPECT_FLOAT_EQ(Value, 2.5f) << "the next engine gets its own manager";
}

} // namespace
