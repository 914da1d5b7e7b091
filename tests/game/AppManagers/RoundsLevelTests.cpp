/*
 * Checks level loading and round progress on the managers that RoundsScene builds. The tests fill
 * the level list, load a level from it, then deliver voxels one by one and watch the level's
 * percentage, the round's percentage and the finish and win events. Events are collected by
 * subscriptions held in a bag that is declared after the variables its lambdas write to, so it is
 * destroyed before them. The list has to be set before Load, which picks its level from it.
 */
#include "RoundsScene.h"

#include "engine/Time.h"
#include "game/Configs/LevelsConfig.h"
#include "game/DataContainers/LevelData.h"
#include "rx/CompositeDisposable.h"

namespace RoundsTesting {
namespace {

using Corvane::Tessaroid::DataContainers::LevelData;
using Engine::Time;

class RoundsLevel : public RoundsScene {
protected:
    void SetUp() override {
        RoundsScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(CreateManagers());
    }

    // LoadLevel for the saved index, then the frames the new level needs to wire itself up.
    void Load() {
        // The task must be complete before a frame has run. A failed ASSERT leaves just this
        // helper, so callers wrap Load in ASSERT_NO_FATAL_FAILURE to stop as well.
        auto load = Round.World->LoadLevel();
        ASSERT_TRUE(load.IsCompleted());
        ASSERT_EQ(load.Status(), Async::TaskStatus::Succeeded);
        StepFrames(3);
    }
};

TEST_F(RoundsLevel, EachLoadRaisesLevelReloadingOnceAfterLevelLoadedWentFalse) {
    SetLevelList(2);
    Round.Data->Level.SetValue(0);
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(Round.World->LevelLoaded.Value());

    std::vector<std::string> events;
    Rx::CompositeDisposable bag;
    bag.Add(Round.World->LevelLoaded.Subscribe([&](bool loaded) { events.push_back(loaded ? "loaded" : "not loaded"); }));
    bag.Add(Round.World->LevelReloading.Subscribe([&] {
        events.push_back(Round.World->LevelLoaded.Value() ? "reloading while loaded" : "reloading");
    }));
    // Drops whatever subscribing itself recorded, so the list holds just what the second load
    // raises.
    events.clear();
    // Held as a Ref rather than a raw pointer: it turns false once its object is destroyed, which
    // the check after the second load relies on.
    Engine::Ref<LevelData> previous = Engine::RefCast<LevelData>(Round.World->CurrentLevel.Value());

    Round.Data->Level.SetValue(1);
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(events, (std::vector<std::string>{"not loaded", "reloading", "loaded"}));
    EXPECT_FALSE(previous) << "the previous level is destroyed";
    EXPECT_EQ(Engine::Object::FindObjectsOfType<LevelData>(true).size(), 1u);
    EXPECT_EQ(CurrentName(), "L1");

    // A round start resets the flag; the next load raises the command once more.
    Round.World->LevelLoaded.SetValue(false);
    // Cleared after the flag was reset by hand, which may itself have recorded an event. The load
    // then finds the flag already false, so no "not loaded" is expected ahead of "reloading".
    events.clear();
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(events, (std::vector<std::string>{"reloading", "loaded"}));
}

TEST_F(RoundsLevel, ALoadPastTheListWithAReversedRandomIntervalFailsAfterRemovingThePreviousLevel) {
    SetLevelList(3);
    Round.Data->Level.SetValue(0);
    ASSERT_NO_FATAL_FAILURE(Load());
    Engine::Ref<LevelData> previous = Engine::RefCast<LevelData>(Round.World->CurrentLevel.Value());
    ASSERT_TRUE(previous);

    Levels().WhenAllLevelsCompletedChoose = Corvane::Tessaroid::Configs::OnAllCompletedChoose::RandomFromInterval;
    Levels().Interval = {2, 1};
    // The list holds indices 0 to 2, so 3 is past its end and the completion choice applies. Its
    // interval runs from 2 to 1: both bounds exist in the list, but their order is reversed.
    // Load() can't be used here because it asserts success.
    Round.Data->Level.SetValue(3);
    auto load = Round.World->LoadLevel();
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(load.Status(), Async::TaskStatus::Faulted);
    // The failure is carried by the task and rethrown by Result(), so LoadLevel itself returns
    // normally.
    EXPECT_THROW(load.Result(), std::out_of_range);
    StepFrames(1);
    EXPECT_FALSE(previous) << "the previous level was removed before the choice";
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<LevelData>(true).empty()) << "no level is shown";
    EXPECT_FALSE(Round.World->LevelLoaded.Value());
}

TEST_F(RoundsLevel, ProgressIsZeroWhenWiredAndExactlyHundredWithTheLastVoxel) {
    struct Checkpoint {
        int Filled;
        int Percent;
    };
    struct Case {
        int Voxels;
        std::vector<Checkpoint> Checkpoints;
    };
    // Percentages are cut down to a whole number, not rounded: 2 of 3 is 66.67 and gives 66, 249
    // of 250 is 99.6 and gives 99. Rounding up would show 100 with a voxel still open and start
    // the finish too early.
    const Case cases[] = {
        {1, {{1, 100}}},
        {3, {{1, 33}, {2, 66}, {3, 100}}},
        {250, {{3, 1}, {125, 50}, {249, 99}, {250, 100}}},
        // Single precision: 53 / 100 × 100 is a hair below 53.
        {100, {{53, 52}, {59, 58}, {99, 99}, {100, 100}}},
    };
    int finishAnims = 0;
    Rx::CompositeDisposable bag;
    // Subscribed once for the whole loop, so the counter is set back to zero for each case once
    // its level is loaded.
    bag.Add(Round.Game->OnFinishAnim.Subscribe([&] { ++finishAnims; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Voxels);
        // The object shown complete from the start counts for nothing.
        Levels().Levels = {LevelTemplate("Level", c.Voxels, true)};
        // A leftover that a fresh level doesn't report, so the 0 expected after the load must come
        // from the wiring.
        Round.Game->RoundProgressPercent.SetValue(42);
        ASSERT_NO_FATAL_FAILURE(Load());
        LevelData& level = *Current();
        ASSERT_EQ(level.ObjectsFromVoxels().size(), 2u);
        EXPECT_EQ(level.NotFilledVoxelsCount.Value(), c.Voxels);
        EXPECT_EQ(level.FillPercentage.Value(), 0);
        EXPECT_EQ(Round.Game->RoundProgressPercent.Value(), 0) << "the wired level reports its progress";

        finishAnims = 0;
        // Index of the next checkpoint to meet. It moves on only after a match, so the checkpoints
        // of a case must be listed by rising Filled.
        size_t next = 0;
        for (int filled = 1; filled <= c.Voxels; ++filled) {
            ASSERT_TRUE(DeliverOne());
            EXPECT_EQ(level.NotFilledVoxelsCount.Value(), c.Voxels - filled);
            // Before the last voxel the level must stay below 100 and the finish must not have
            // started; the last voxel is left to the checkpoint and the count after the loop.
            if (filled < c.Voxels) {
                ASSERT_LT(level.FillPercentage.Value(), 100) << filled << " filled";
                ASSERT_EQ(finishAnims, 0);
            }
            if (next < c.Checkpoints.size() && c.Checkpoints[next].Filled == filled) {
                EXPECT_EQ(level.FillPercentage.Value(), c.Checkpoints[next].Percent) << filled << " filled";
                ++next;
            }
            ASSERT_EQ(Round.Game->RoundProgressPercent.Value(), level.FillPercentage.Value());
        }
        EXPECT_EQ(finishAnims, 1);
    }
}

TEST_F(RoundsLevel, TheFinishSequenceRunsOnceAndRaisesTheWinThreeSecondsLater) {
    Levels().Levels = {LevelTemplate("Level", 2)};
    ASSERT_NO_FATAL_FAILURE(Load());
    LevelData& level = *Current();
    std::vector<double> finishAt, winAt;
    Rx::CompositeDisposable bag;
    bag.Add(Round.Game->OnFinishAnim.Subscribe([&] { finishAt.push_back(Time::Now()); }));
    bag.Add(Round.Game->WinConditionReached.Subscribe([&] { winAt.push_back(Time::Now()); }));

    ASSERT_TRUE(DeliverOne());
    StepFrames(5);
    const double completedAt = Time::Now();
    ASSERT_TRUE(DeliverOne());
    // Compared for exact equality: no frame runs between reading the clock and the delivery, so
    // the finish must start inside the DeliverOne call itself.
    ASSERT_EQ(finishAt, std::vector<double>{completedAt}) << "the finish starts with the last voxel";

    StepFrames(5);
    // Takes the percentage through 100 a second time while the first finish sequence is still
    // waiting for its win.
    level.FillPercentage.SetValue(99);
    level.FillPercentage.SetValue(100);
    // Five frames have passed since completion, so this stops at 5/60 + 3 - 6/60, one frame short
    // of three seconds. The two frames after it reach one frame past, which brackets the win.
    AdvanceSeconds(3.0 - 6.0 / 60.0);
    EXPECT_TRUE(winAt.empty()) << "not before three seconds";
    AdvanceSeconds(2.0 / 60.0);
    ASSERT_EQ(winAt.size(), 1u);
    // The small tolerance absorbs rounding from adding up frame steps; the upper bound allows less
    // than one frame of delay.
    EXPECT_GE(winAt[0] - completedAt, 3.0 - 1e-6);
    EXPECT_LT(winAt[0] - completedAt, 3.0 + 1.0 / 60.0);
    // A second sequence started by the repeated 100 would raise its win about five frames after
    // the first, well inside these five seconds.
    AdvanceSeconds(5.0);
    EXPECT_EQ(finishAt.size(), 1u) << "progress set to 100 again starts nothing";
    EXPECT_EQ(winAt.size(), 1u);
}

} // namespace
} // namespace RoundsTesting
