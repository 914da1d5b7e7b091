/*
 * Tests sequences, which place tweens, callbacks and pauses on one timeline and drive them as a
 * single tween. Once added, a child takes its time from the sequence, reads its start value when
 * the timeline reaches it, and is killed along with the sequence. The tests compare the animated
 * values frame by frame, at 0.25 s each, and log callbacks together with the frame they fired in.
 * A sequence must be fully built before its first frame, because later additions throw.
 */
#include "TweenFixture.h"

#include "engine/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tweens;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

// Records, per frame, the values of a and b and which callbacks fired.
class TweenSequence : public Testing::TweenFixture {
protected:
    // The name is captured by copy because the parameter is gone by the time the callback fires.
    // The frame number is read at that moment, not when the callback is made, so "done" firing in
    // the eighth frame gives "done@8".
    Sequence::Callback Mark(std::string name) {
        return [this, name] { Events.push_back(name + "@" + std::to_string(Engine::Time::FrameCount())); };
    }

    float A = 0.0f;
    float B = 0.0f;
    // Callbacks of one frame carry the same number, so only their place in this list tells which
    // ran first.
    std::vector<std::string> Events;
};

TEST_F(TweenSequence, AppendPlaysInOrderAndReadsEachStartWhenReached) {
    SequencePtr sequence = Sequence::Create();
    // Both tweens animate the same float. Had the second read its start when it was created, it
    // would go from 0 to 0 and the value would drop at once instead of coming back from 10.
    sequence->Append(TweenOf(Value, 10.0f))->Append(TweenOf(Value, 0.0f))->OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.0f);
    // The second tween goes back from 10: its start is read when the first one has finished.
    EXPECT_THAT(Record(Value, 8), Pointwise(FloatNear(1e-4f), std::vector<float>{2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}));
    EXPECT_THAT(Events, ElementsAre("done@8"));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenSequence, InsertPlacesTweensAndCallbacksAtTheirTimes) {
    TweenPtr late = TweenOf(A, 10.0f)->OnComplete(Mark("late"));
    TweenPtr early = TweenOf(B, 10.0f, 0.5f)->OnComplete(Mark("early"));
    // The late tween covers 0.5 s to 1.5 s and the early one 0 s to 0.5 s, although they are added
    // in the opposite order. Time on the timeline decides, not the order of the calls.
    SequencePtr sequence = Sequence::Create()
                               ->Insert(0.5f, late)
                               ->Insert(0.0f, early)
                               ->InsertCallback(0.75f, Mark("callback"))
                               ->InsertCallback(0.0f, Mark("first"));
    sequence->OnComplete(Mark("done"));
    std::vector<float> a, b;
    for (int frame = 0; frame < 6; ++frame) {
        StepFrames(1);
        a.push_back(A);
        b.push_back(B);
    }
    EXPECT_THAT(b, Pointwise(FloatNear(1e-4f), std::vector<float>{5, 10, 10, 10, 10, 10}));
    EXPECT_THAT(a, Pointwise(FloatNear(1e-4f), std::vector<float>{0, 0, 2.5f, 5, 7.5f, 10}));
    // An entry at time t fires in the frame that reaches t: 0.75 s is frame 3, and time 0 belongs
    // to frame 1. In frame 6 the child reports its completion before the sequence does.
    EXPECT_THAT(Events, ElementsAre("first@1", "early@2", "callback@3", "late@6", "done@6"));
    // The length is the latest end, 0.5 + 1.0, and not the sum of the children.
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.5f);
}

TEST_F(TweenSequence, OverlappingChildrenOnOneValue) {
    // Inserted out of time order: the later start must still win while both run.
    Sequence::Create()->Insert(0.5f, TweenOf(Value, 20.0f, 0.5f))->Insert(0.0f, TweenOf(Value, 10.0f, 1.0f));
    float shortValue = 0.0f;
    int shortUpdates = 0;
    SequencePtr other = Sequence::Create()
                            ->Insert(0.0f, TweenOf(shortValue, 10.0f, 1.0f))
                            ->Insert(0.25f, TweenOf(shortValue, -10.0f, 0.25f)->OnUpdate([&] { ++shortUpdates; }));
    std::vector<float> values, shortValues;
    for (int frame = 0; frame < 4; ++frame) {
        StepFrames(1);
        values.push_back(Value);
        shortValues.push_back(shortValue);
    }
    // The second starts from 5 (read after the first wrote at 0.5 s) towards 20.
    EXPECT_THAT(values, Pointwise(FloatNear(1e-4f), std::vector<float>{2.5f, 5, 12.5f, 20}));
    // The short one ends at 0.5 s and leaves the value to the long one from then on.
    EXPECT_THAT(shortValues, Pointwise(FloatNear(1e-4f), std::vector<float>{2.5f, -10, 7.5f, 10}));
    EXPECT_EQ(shortUpdates, 2) << "moved at 0.25 s and 0.5 s only";
}

TEST_F(TweenSequence, IntervalsCallbacksAndChildDelaysExtendTheTimeline) {
    SequencePtr sequence = Sequence::Create()
                               ->Append(TweenOf(A, 10.0f, 0.5f)->SetDelay(0.25f))
                               ->AppendInterval(0.5f)
                               ->AppendCallback(Mark("after interval"))
                               ->Append(TweenOf(B, 10.0f, 0.25f));
    sequence->OnComplete(Mark("done"));
    // The pieces add up as 0.25 delay + 0.5 for A + 0.5 interval + 0.25 for B. That puts the
    // callback at 1.25 s, which is frame 5, and the end in frame 6.
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.5f);
    StepFrames(1);
    EXPECT_EQ(A, 0.0f) << "the child's delay moved it to 0.25 s";
    StepFrames(2);
    EXPECT_EQ(A, 10.0f);
    StepFrames(3);
    EXPECT_EQ(B, 10.0f);
    EXPECT_THAT(Events, ElementsAre("after interval@5", "done@6"));
}

TEST_F(TweenSequence, ChildrenNoLongerRunOnTheirOwn) {
    TweenPtr child = TweenOf(A);
    SequencePtr sequence = Sequence::Create();
    sequence->Append(child)->SetDelay(0.5f);
    // These two frames are just the sequence's delay of 0.5 s. A child still running by itself
    // would already be at 5.
    StepFrames(2);
    EXPECT_EQ(A, 0.0f) << "the sequence's delay holds the child";
    sequence->Pause();
    StepFrames(2);
    EXPECT_EQ(A, 0.0f);
    EXPECT_FALSE(child->IsPlaying());
    sequence->Play();
    StepFrames(1);
    EXPECT_FLOAT_EQ(A, 2.5f);
    EXPECT_TRUE(child->IsPlaying());
    // Neither call has an effect on a child. Complete would have taken A to 10 and Pause would
    // have held it at 2.5, but the next frame moves it to 5 as usual.
    child->Complete();
    child->Pause();
    StepFrames(1);
    EXPECT_FLOAT_EQ(A, 5.0f) << "the sequence, not the child's own controls, drives it";
}

TEST_F(TweenSequence, LoopsRestartRewindAndYoyoReplaysBackwards) {
    SequencePtr restart = Sequence::Create();
    restart->Append(TweenOf(A, 10.0f, 0.5f))->AppendCallback(Mark("restart"))->SetLoops(2, LoopType::Restart);
    SequencePtr yoyo = Sequence::Create();
    yoyo->Append(TweenOf(B, 10.0f, 0.5f))->AppendCallback(Mark("yoyo"))->SetLoops(3, LoopType::Yoyo);
    std::vector<float> a, b;
    for (int frame = 0; frame < 6; ++frame) {
        StepFrames(1);
        a.push_back(A);
        b.push_back(B);
    }
    // A loop takes two frames. At the end of the first one the next loop begins at once, so frame
    // 2 shows the rewound 0 and not 10. No loop follows the second, so frame 4 stays at 10.
    EXPECT_THAT(a, Pointwise(FloatNear(1e-4f), std::vector<float>{5, 0, 5, 10, 10, 10}));
    EXPECT_THAT(b, Pointwise(FloatNear(1e-4f), std::vector<float>{5, 10, 5, 0, 5, 10}));
    // Callbacks fire going forwards only: twice for restart (frames 2, 4), for yoyo in loops 0 and 2.
    EXPECT_THAT(Events, ElementsAre("restart@2", "yoyo@2", "restart@4", "yoyo@6"));
}

TEST_F(TweenSequence, ForeverSequenceRunsUntilKilledAndTakesItsChildren) {
    std::vector<std::string> kills;
    TweenPtr first = TweenOf(A, 10.0f, 0.5f)->OnKill([&] { kills.push_back("first"); });
    TweenPtr second = TweenOf(B, 10.0f, 0.5f)->OnKill([&] { kills.push_back("second"); });
    SequencePtr sequence = Sequence::Create()->Append(first)->Append(second);
    sequence->SetLoops(-1)->OnKill([&] { kills.push_back("sequence"); });
    // One loop lasts four frames, so this is ten whole loops and one frame. A is halfway through
    // its 0.5 s and B has not been reached in this loop.
    StepFrames(4 * 10 + 1);
    EXPECT_TRUE(sequence->IsPlaying());
    EXPECT_FLOAT_EQ(A, 5.0f);
    EXPECT_FLOAT_EQ(B, 0.0f) << "rewound at the start of each loop";

    sequence->Kill();
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    // The children go first, in the order they were added, and the sequence reports last.
    EXPECT_THAT(kills, ElementsAre("first", "second", "sequence"));
    StepFrames(2);
    EXPECT_FLOAT_EQ(A, 5.0f);
}

TEST_F(TweenSequence, KillWithCompleteRunsTheRestOfTheTimeline) {
    SequencePtr sequence = Sequence::Create()
                               ->Append(TweenOf(A, 10.0f))
                               ->AppendCallback(Mark("between"))
                               ->Append(TweenOf(B, 10.0f));
    sequence->OnComplete(Mark("done"));
    StepFrames(1);
    // Only A has moved so far, to 2.5. The rest of the timeline now runs in order within this
    // call, which is why both callbacks carry frame 1.
    sequence->Kill(true);
    EXPECT_EQ(A, 10.0f);
    EXPECT_EQ(B, 10.0f);
    EXPECT_THAT(Events, ElementsAre("between@1", "done@1"));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(TweenSequence, ChildCallbacksMayKillTheSequence) {
    SequencePtr sequence = Sequence::Create();
    // The sequence is created before its child so that the callback can refer to it. A finishes in
    // frame 2 and kills the sequence during that sequence's own update, so B must not start and
    // "done" must not fire.
    sequence->Append(TweenOf(A, 10.0f, 0.5f)->OnComplete([&] { sequence->Kill(); }))
        ->Append(TweenOf(B, 10.0f, 0.5f))
        ->OnComplete(Mark("done"));
    StepFrames(4);
    EXPECT_EQ(A, 10.0f);
    EXPECT_EQ(B, 0.0f);
    EXPECT_TRUE(Events.empty());
}

TEST_F(TweenSequence, NestedSequencePlaysAsOneChild) {
    SequencePtr inner = Sequence::Create()->Append(TweenOf(A, 10.0f, 0.5f))->Append(TweenOf(A, 0.0f, 0.5f));
    SequencePtr outer = Sequence::Create()->Append(inner)->Append(TweenOf(B, 10.0f, 0.5f));
    outer->OnComplete(Mark("done"));
    // The inner sequence counts with its full length of 1 s, and B follows for another 0.5 s.
    EXPECT_FLOAT_EQ(outer->Duration(), 1.5f);
    EXPECT_THAT(Record(A, 4), Pointwise(FloatNear(1e-4f), std::vector<float>{5, 10, 5, 0}));
    StepFrames(2);
    EXPECT_EQ(B, 10.0f);
    EXPECT_THAT(Events, ElementsAre("done@6"));
    // The outer timeline has already set aside 1 s for the inner one, so a further append would no
    // longer fit its layout.
    EXPECT_THROW(inner->Append(TweenOf(B)), std::logic_error) << "a nested sequence is already laid out";
}

TEST_F(TweenSequence, FaultyChildIsLoggedAndEndsItsSequence) {
    // It ends in the first frame and its callback throws there. The sequence stops with it, so B
    // is not reached, while a tween outside the sequence keeps its pace and stands at 5 after two
    // frames.
    TweenPtr faulty = TweenOf(A, 10.0f, 0.25f)->OnComplete([] { throw std::runtime_error("child failed"); });
    SequencePtr sequence = Sequence::Create()->Append(faulty)->Append(TweenOf(B));
    float unrelated = 0.0f;
    TweenOf(unrelated);
    StepFrames(2);
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, "child failed"), 1);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_EQ(B, 0.0f);
    EXPECT_FLOAT_EQ(unrelated, 5.0f);
}

TEST_F(TweenSequence, BuildingMistakesThrow) {
    SequencePtr sequence = Sequence::Create();
    EXPECT_THROW(sequence->Append(sequence), std::logic_error) << "itself";
    EXPECT_THROW(sequence->Append(nullptr), std::invalid_argument);
    TweenPtr shared = TweenOf(A);
    sequence->Append(shared);
    EXPECT_THROW(Sequence::Create()->Append(shared), std::logic_error) << "already in a sequence";
    TweenPtr killed = TweenOf(A);
    killed->Kill();
    EXPECT_THROW(Sequence::Create()->Append(killed), std::logic_error);

    TweenPtr running = TweenOf(B);
    // This frame starts both the free tween and the sequence built above. The checks before it
    // need a sequence that can still be changed, those after it need one that is running.
    StepFrames(1);
    EXPECT_THROW(Sequence::Create()->Append(running), std::logic_error) << "already started";
    EXPECT_THROW(sequence->Append(TweenOf(B)), std::logic_error) << "the timeline is running";
    EXPECT_THROW(sequence->AppendInterval(1.0f), std::logic_error);
    // Time 0 has already been passed, but the refusal covers the whole timeline and not just its
    // past.
    EXPECT_THROW(sequence->InsertCallback(0.0f, [] {}), std::logic_error);
}

TEST_F(TweenSequence, ReleasedOnceFinished) {
    std::weak_ptr<Tween> watchSequence, watchChild;
    {
        SequencePtr sequence = Sequence::Create();
        TweenPtr child = TweenOf(A, 10.0f, 0.25f);
        // Parent and child each capture their own handle, so both cycles must be broken when the
        // sequence ends. With a child of 0.25 s that is the very first frame.
        child->OnComplete([child] { (void)child; });
        sequence->Append(child)->OnComplete([sequence] { (void)sequence; });
        watchSequence = sequence;
        watchChild = child;
    }
    StepFrames(1);
    EXPECT_TRUE(watchSequence.expired());
    EXPECT_TRUE(watchChild.expired());
}

} // namespace
