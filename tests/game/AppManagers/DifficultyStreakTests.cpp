/*
 * Checks how finished rounds move the three saved difficulty counters: rounds played, wins in a
 * row and losses in a row. The fixture creates the round managers, and a test then adds the
 * difficulty manager with a configuration of its own. Tests raise OnRoundFinished directly in
 * place of playing a round, and the manager under test answers through the shared data manager.
 * Results are compared as Counters, mostly after every single round, so a wrong step shows where
 * it happened.
 */
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MDynamicDifficulty.h"
#include "game/Configs/DynamicDifficultyConfig.h"
#include "game/AppManagers/CameraRoundManagers.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;
using Corvane::Tessaroid::AppManagers::MDynamicDifficulty;
using Corvane::Tessaroid::Configs::DynamicDifficultyConfig;
using Ferrokit::Core::ManagersCore::Managers;

namespace {

struct Counters {
    int Rounds, Wins, Loses;
    friend bool operator==(const Counters&, const Counters&) = default;
    // Lets a failed comparison print the counters in words.
    friend std::ostream& operator<<(std::ostream& out, const Counters& c) {
        return out << "rounds " << c.Rounds << ", wins " << c.Wins << ", loses " << c.Loses;
    }
};

class DifficultyStreaks : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Round.Create());
    }

    MDynamicDifficulty* CreateManager(std::shared_ptr<DynamicDifficultyConfig> config) {
        return CameraTesting::AddConfigured<MDynamicDifficulty>("MDynamicDifficulty", [&](MDynamicDifficulty& manager) {
            CameraTesting::SerializedField<std::shared_ptr<DynamicDifficultyConfig>>(manager, "_difConfig") = std::move(config);
        });
    }
    static std::shared_ptr<DynamicDifficultyConfig> Config(int startAfter, int winsToIncrease, int losesToDecrease) {
        auto config = std::make_shared<DynamicDifficultyConfig>();
        // A start-after value of 3 leaves the streaks alone for the first three rounds, while the
        // number of rounds still grows.
        config->MatchesCoundStartAfter = startAfter;
        config->WinsInARowToIncreaseDifficulty = winsToIncrease;
        config->LosesInARowToDecreaseDifficulty = losesToDecrease;
        return config;
    }
    // As saved: read back from the preferences store, not from the manager's memory.
    static Counters Saved() {
        // The fallback of -1 separates a counter that was never written from one that is 0.
        return {PlayerPrefs::GetInt("RoundsPlayed", -1), PlayerPrefs::GetInt("WinsInARow", -1), PlayerPrefs::GetInt("LosesInARow", -1)};
    }

    CameraTesting::RoundManagers Round;
};

} // namespace

TEST_F(DifficultyStreaks, EveryFinishedRoundMovesTheSavedCounters) {
    constexpr bool W = true, L = false;
    struct Finished {
        bool Won;
        Counters After;
    };
    // Before is saved first, then each entry of Rounds gives a result and the counters expected
    // after it. With three wins to step up and two losses to step down, win, win, loss gives wins
    // 1, 2, 0 and loses 1, as a loss breaks the winning streak. Three more wins count 1, 2 and
    // then 0, because a completed streak starts over. Two losses then give 0 again in the same
    // way.
    struct Case {
        const char* What;
        std::shared_ptr<DynamicDifficultyConfig> Config;
        Counters Before;
        std::vector<Finished> Rounds;
    } cases[] = {
        {"defaults: every streak completes at once", std::make_shared<DynamicDifficultyConfig>(), {0, 0, 0},
         {{W, {1, 0, 0}}, {W, {2, 0, 0}}, {L, {3, 0, 0}}, {L, {4, 0, 0}}}},
        {"the first three rounds are not counted", Config(3, 3, 2), {0, 0, 0},
         {{W, {1, 0, 0}}, {L, {2, 0, 0}}, {W, {3, 0, 0}}, {W, {4, 1, 0}}, {L, {5, 0, 1}}}},
        {"three wins step up, two losses step down", Config(0, 3, 2), {0, 0, 0},
         {{W, {1, 1, 0}}, {W, {2, 2, 0}}, {L, {3, 0, 1}}, {W, {4, 1, 0}}, {W, {5, 2, 0}}, {W, {6, 0, 0}}, {L, {7, 0, 1}}, {L, {8, 0, 0}}}},
        {"streaks saved by an earlier session go on", Config(0, 3, 2), {12, 2, 0}, {{W, {13, 0, 0}}, {L, {14, 0, 1}}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The cases share one data manager, so the counters left by the case before must be
        // overwritten before the new manager is made.
        Round.Data->RoundsPlayed.SetValue(c.Before.Rounds);
        Round.Data->WinsInARow.SetValue(c.Before.Wins);
        Round.Data->LosesInARow.SetValue(c.Before.Loses);
        MDynamicDifficulty* manager = CreateManager(c.Config);
        ASSERT_EQ(Managers::Resolve<MDynamicDifficulty>(), manager);
        for (size_t i = 0; i < c.Rounds.size(); ++i) {
            Round.Game->OnRoundFinished.Execute(c.Rounds[i].Won);
            EXPECT_EQ(Saved(), c.Rounds[i].After) << "after round " << i + 1;
        }
        // Destroyed at once, since no frame runs between cases. A manager still listening would
        // count the next case's rounds as well.
        Object::DestroyImmediate(&manager->GetGameObject());
    }
}

TEST_F(DifficultyStreaks, ARoundCountsOnceAlsoAfterTheManagerWasSwitchedOffAndOn) {
    MDynamicDifficulty* manager = CreateManager(std::make_shared<DynamicDifficultyConfig>());
    Round.Game->OnRoundFinished.Execute(true);
    manager->SetEnabled(false);
    Round.Game->OnRoundFinished.Execute(true); // while off, rounds go uncounted
    manager->SetEnabled(true);
    Round.Game->OnRoundFinished.Execute(false);
    // Three rounds were raised and one fell in the pause. A subscription that outlived the disable
    // would bring the count to 3 or more.
    EXPECT_EQ(Round.Data->RoundsPlayed.Value(), 2);
}

TEST_F(DifficultyStreaks, WithoutItsConfigurationTheManagerSaysSoAndCountsNothing) {
    CreateManager(nullptr);
    // Runs past the first frame, so an error repeated on every frame would break the count of one.
    StepFrames(2);
    const auto errors = Log().EntriesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, "[DynamicDifficultyManager]: Difficulty config is not stated");
    EXPECT_EQ(errors[0].ContextId, 0);
    EXPECT_EQ(Managers::Resolve<MDynamicDifficulty>(), nullptr);
    Round.Game->OnRoundFinished.Execute(true);
    // The data manager has saved its defaults, hence zeros and not -1. The extra parentheses keep
    // the macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(Saved(), (Counters{0, 0, 0}));
}
