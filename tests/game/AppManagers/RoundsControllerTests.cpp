/*
 * Plays whole rounds through the managers and checks when and how often they end, what is saved
 * and reported, who may use the developer keys, and when a launch loads a level. An end condition
 * is followed by a wait of half a second before OnRoundFinished, so tests advance the clock by a
 * full second wherever the exact moment does not matter. The first fixture creates the managers,
 * turns the keys on and records each finish. The two parameterised fixtures leave that to the
 * test, because their set-up depends on the parameter.
 */
#include "RoundsScene.h"

#include "engine/Time.h"
#include "game/AppManagers/DevKeys.h"
#include "rx/CompositeDisposable.h"

namespace RoundsTesting {
namespace {

using Engine::KeyCode;
using Engine::Time;

// The unit of the margins around the half second wait.
constexpr double kFrame = 1.0 / 60.0;

// A round on a list of five levels, ended by the developer keys; every OnRoundFinished is kept
// with the saved level index its subscribers see at that moment.
class RoundsController : public RoundsScene {
protected:
    void SetUp() override {
        RoundsScene::SetUp();
        ASSERT_NO_FATAL_FAILURE(CreateManagers());
        Round.Dev->EnableDevKeys = true;
        SetLevelList(5);
        Levels().WhenAllLevelsCompletedChoose = Corvane::Tessaroid::Configs::OnAllCompletedChoose::LoopAll;
        Bag.Add(Round.Game->OnRoundFinished.Subscribe([this](bool victory) {
            Finished.push_back(victory);
            // Read inside the handler, because a win raises the saved level right after the
            // subscribers have run. It needs Round.Data, so a test that destroys the saved values
            // must clear Bag first.
            LevelSeenAtFinish.push_back(Round.Data->Level.Value());
            FinishedAt = Time::Now();
        }));
    }

    Rx::CompositeDisposable Bag;
    std::vector<bool> Finished;
    std::vector<int> LevelSeenAtFinish;
    // Negative as long as no round has finished.
    double FinishedAt = -1.0;
};

TEST_F(RoundsController, SpaceTwiceDuringARoundEndsItOnceAsAWin) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    PressKey(KeyCode::Space);
    PressKey(KeyCode::Space); // within the half second before OnRoundFinished
    PressKey(KeyCode::Return); // nor can a loss follow the win
    AdvanceSeconds(1.0);
    PressKey(KeyCode::Space); // the round is over
    AdvanceSeconds(1.0);
    EXPECT_EQ(Finished, std::vector<bool>{true});
    // Four key presses move the level from 0 to 1 only; a second accepted win would show here and
    // in the reports.
    EXPECT_EQ(Round.Data->Level.Value(), 1);
    EXPECT_EQ(Reports.Ended.size(), 1u);
}

TEST_F(RoundsController, AWinRaisedBeforeTheLaunchBoundTheConditionsIsNotSeen) {
    // The launch is what binds the end conditions. An event raised earlier is lost and not kept
    // for later, and the same goes for the key press that follows.
    Round.Game->WinConditionReached.Execute();
    PressKey(KeyCode::Space);
    ASSERT_NO_FATAL_FAILURE(Launch());
    AdvanceSeconds(1.0);
    EXPECT_TRUE(Finished.empty());
    EXPECT_EQ(Round.Data->Level.Value(), 0);

    // There is no new launch here: the round that ignored the early win is still running and takes
    // this one.
    Round.Game->WinConditionReached.Execute();
    AdvanceSeconds(1.0);
    EXPECT_EQ(Finished, std::vector<bool>{true}) << "the round's own win ends it";
}

TEST_F(RoundsController, OnRoundFinishedComesHalfASecondAfterTheEndCondition) {
    for (KeyCode key : {KeyCode::Return, KeyCode::Space}) {
        SCOPED_TRACE(key == KeyCode::Space ? "win key" : "lose key");
        ASSERT_NO_FATAL_FAILURE(Launch());
        double raisedAt = -1.0;
        Rx::CompositeDisposable raised;
        // Takes the time when the condition is raised and not when the key is pressed, as handling
        // the key may itself use up frames.
        auto record = [&] { raisedAt = Time::Now(); };
        raised.Add(Round.Game->WinConditionReached.Subscribe(record));
        raised.Add(Round.Game->LoseConditionReached.Subscribe(record));
        Finished.clear();
        PressKey(key);
        ASSERT_GE(raisedAt, 0.0);
        // This stops at about 0.467 seconds and the next advance goes on to about 0.533, so the
        // finish has to fall between the two.
        AdvanceSeconds(0.5 - 2 * kFrame);
        EXPECT_TRUE(Finished.empty()) << "not before the half second is over";
        AdvanceSeconds(4 * kFrame);
        ASSERT_EQ(Finished.size(), 1u);
        EXPECT_EQ(Finished[0], key == KeyCode::Space);
        // The small allowance covers rounding in the summed frame times. The wait can only end on
        // a frame, so up to one frame of delay is accepted.
        EXPECT_GE(FinishedAt - raisedAt, 0.5 - 1e-6);
        EXPECT_LT(FinishedAt - raisedAt, 0.5 + kFrame);
    }
}

TEST_F(RoundsController, ALostRoundKeepsTheSavedLevelAndAWonRoundRaisesItAfterOnRoundFinished) {
    struct Case {
        KeyCode Key;
        bool Victory;
        int SavedAfter;
        const char* LoadedNext;
    };
    // Both cases start at index 3 of five levels. A loss keeps 3 and loads L3 again; a win saves 4
    // and loads L4, the last of the list, so no looping is involved.
    const Case cases[] = {{KeyCode::Return, false, 3, "L3"}, {KeyCode::Space, true, 4, "L4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Victory ? "won" : "lost");
        Round.Data->Level.SetValue(3);
        ASSERT_NO_FATAL_FAILURE(Launch());
        EXPECT_EQ(CurrentName(), "L3");
        // The previous case closes with a round of its own, which was recorded too.
        Finished.clear();
        LevelSeenAtFinish.clear();
        PressKey(c.Key);
        AdvanceSeconds(1.0);
        EXPECT_EQ(Finished, std::vector<bool>{c.Victory});
        EXPECT_EQ(LevelSeenAtFinish, std::vector<int>{3}) << "subscribers see the level just played";
        EXPECT_EQ(Round.Data->Level.Value(), c.SavedAfter);
        ASSERT_NO_FATAL_FAILURE(Launch());
        EXPECT_EQ(CurrentName(), c.LoadedNext);
        PressKey(KeyCode::Return); // ends this round; the next case sets its own level index
        AdvanceSeconds(1.0);
    }
}

TEST_F(RoundsController, PublisherReportsCarryTheLevelNumberOneAboveTheSavedIndex) {
    // Index 7 lies beyond the five levels, so the expected 8 shows that the number follows the
    // saved index and not a place in the list.
    for (int saved : {0, 7}) {
        SCOPED_TRACE(saved);
        // Reports add up over launches, and the comparisons below expect those of one round.
        Reports = {};
        Round.Data->Level.SetValue(saved);
        ASSERT_NO_FATAL_FAILURE(Launch());
        EXPECT_EQ(Reports.Started, std::vector<int>{saved + 1});
        PressKey(KeyCode::Space);
        AdvanceSeconds(1.0);
        ASSERT_EQ(Reports.Ended.size(), 1u);
        EXPECT_EQ(Reports.Ended[0], std::make_tuple(saved + 1, true, 0)) << "the number of the level played, complete, score 0";
    }
}

TEST_F(RoundsController, SavedValuesDestroyedDuringTheEndWaitLeaveTheRoundToFinishWithoutThem) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    Bag.Clear(); // the fixture's own subscriber reads the saved values
    int finished = 0;
    Rx::CompositeDisposable bag;
    bag.Add(Round.Game->OnRoundFinished.Subscribe([&](bool) { ++finished; }));
    PressKey(KeyCode::Space);
    // Destroy takes effect at the end of the frame, after the win was accepted, so the wait begins
    // with the saved values and ends without them.
    Engine::Object::Destroy(&Round.Data->GetGameObject()); // gone at the end of this frame, mid-wait
    // Keeps the fixture from holding a pointer to a destroyed object.
    Round.Data = nullptr;
    AdvanceSeconds(1.0);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Reports.Ended.empty()) << "no level number to report without the saved values";
    // A failure after the wait might only be logged, so the log is searched as well.
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, "Unhandled exception"), 0);
}

// The developer keys answer only when a developer has turned them on.
enum class DevKeysSwitch { Off, Configuration, CommandLine };

// Built on RoundsScene and not on RoundsController, whose SetUp already turns the keys on.
class RoundsDevKeys : public RoundsScene, public ::testing::WithParamInterface<DevKeysSwitch> {};

TEST_P(RoundsDevKeys, SpaceWinsAndReturnLosesOnlyWithTheDeveloperSettingOn) {
    ASSERT_NO_FATAL_FAILURE(CreateManagers());
    SetLevelList(2);
    const DevKeysSwitch setting = GetParam();
    // Both ways of switching on come after the managers are created, so the setting has to work
    // without rebuilding them.
    if (setting == DevKeysSwitch::Configuration) Round.Dev->EnableDevKeys = true;
    if (setting == DevKeysSwitch::CommandLine) Corvane::Tessaroid::AppManagers::DevKeys::EnableForThisRun();
    const bool answers = setting != DevKeysSwitch::Off;
    std::vector<bool> finished;
    Rx::CompositeDisposable bag;
    bag.Add(Round.Game->OnRoundFinished.Subscribe([&](bool victory) { finished.push_back(victory); }));

    for (KeyCode key : {KeyCode::Return, KeyCode::Space}) {
        SCOPED_TRACE(key == KeyCode::Space ? "space" : "return");
        finished.clear();
        ASSERT_NO_FATAL_FAILURE(Launch());
        PressKey(key);
        AdvanceSeconds(1.0);
        if (answers) {
            EXPECT_EQ(finished, std::vector<bool>{key == KeyCode::Space});
        } else {
            EXPECT_TRUE(finished.empty()) << "a player's key press ends no round";
            // Proves that the key was ignored by a round still able to end, and leaves no open
            // round behind for the next launch.
            Round.Game->LoseConditionReached.Execute(); // the round itself still ends as before
            AdvanceSeconds(1.0);
            EXPECT_EQ(finished, std::vector<bool>{false});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, RoundsDevKeys,
                         ::testing::Values(DevKeysSwitch::Off, DevKeysSwitch::Configuration, DevKeysSwitch::CommandLine),
                         [](const auto& info) {
                             // The names become part of the test name, where gtest accepts no
                             // spaces or dashes. The default branch stands for CommandLine and
                             // gives every path a return value.
                             switch (info.param) {
                             case DevKeysSwitch::Off: return "Off";
                             case DevKeysSwitch::Configuration: return "OnInTheDevConfig";
                             default: return "OnFromTheCommandLine";
                             }
                         });

// Whether the level waits behind the menu decides whether LaunchRound loads one.
class RoundsLaunch : public RoundsScene, public ::testing::WithParamInterface<bool> {};

TEST_P(RoundsLaunch, OnlyALevelNotWaitingBehindTheMenuIsLoadedByTheLaunch) {
    const bool loadLevelInMenu = GetParam();
    ASSERT_NO_FATAL_FAILURE(CreateManagers(loadLevelInMenu));
    SetLevelList(2);
    // What the start-up does when levels load behind the menu (and, otherwise, an earlier round).
    auto first = Round.World->LoadLevel();
    // Loading takes several frames, and the launch must not meet a load that is still under way.
    StepFrames(3);
    ASSERT_TRUE(first.IsCompleted());
    // Held as a Ref because it turns false once the level is destroyed, which a plain pointer
    // could not tell.
    Engine::Ref<Corvane::Tessaroid::AppManagers::WorldLevel> shown = Round.World->CurrentLevel.Value();
    int reloads = 0;
    int started = 0;
    Rx::CompositeDisposable bag;
    // Subscribed after the first load, so the counter sees only what the launch does.
    bag.Add(Round.World->LevelReloading.Subscribe([&] { ++reloads; }));
    bag.Add(Round.Game->OnRoundStarted.Subscribe([&] { ++started; }));
    Round.Game->RoundProgressPercent.SetValue(100); // what the previous round left

    ASSERT_NO_FATAL_FAILURE(Launch());
    EXPECT_EQ(started, 1);
    // A level waiting behind the menu is kept, with no reload and the same object; otherwise one
    // reload puts a new level in its place.
    EXPECT_EQ(reloads, loadLevelInMenu ? 0 : 1);
    EXPECT_EQ(Round.World->CurrentLevel.Value() == shown, loadLevelInMenu);
    EXPECT_EQ(static_cast<bool>(shown), loadLevelInMenu) << "a level replaced by the launch is gone";
    // Expected in both variants, even though a level is being played at this point.
    EXPECT_FALSE(Round.World->LevelLoaded.Value()) << "a return to the menu loads a fresh level";
    EXPECT_EQ(Round.Game->RoundProgressPercent.Value(), 0);
}

// Bool supplies false and true, and the names tell the two variants apart in the test output.
INSTANTIATE_TEST_SUITE_P(Rounds, RoundsLaunch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LevelBehindTheMenu" : "LevelLoadedByTheLaunch"; });

} // namespace
} // namespace RoundsTesting
