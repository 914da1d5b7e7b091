/*
 * Checks what MConfig does when its assets are missing, which defaults new config objects carry,
 * and how Validate brings values back into range. The defaults and validation tests build plain
 * config objects; the MConfig test also needs the engine's log and the manager registry.
 */
#include "engine/Engine.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MConfig.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DynamicDifficultyConfig.h"
#include "game/Configs/LevelsConfig.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Corvane::Tessaroid;
using Ferrokit::Core::ManagersCore::Managers;

using Configuration = Testing::HeadlessFixture;

TEST_F(Configuration, MissingAssetsAreEachReportedAndKeepMConfigUnregistered) {
    GameObject* holder = GameObject::Create("MConfig");
    holder->AddComponent<AppManagers::MConfig>(); // DevConfig alone would be set in the editor; here none is
    auto errors = Log().EntriesAt(LogLevel::Error);
    // An ASSERT, because the lines below index four entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].Text, "<b>[MConfig]:</b> DevConfig is not stated");
    EXPECT_EQ(errors[1].Text, "<b>[MConfig]:</b> CoreConfig is not stated");
    EXPECT_EQ(errors[2].Text, "<b>[MConfig]:</b> LevelsConfig is not stated");
    // The summary follows the three separate reports, so one missing asset does not hide the next.
    EXPECT_EQ(errors[3].Text, "<b>[MConfig]:</b> Couldn't initialize due to errors");
    EXPECT_EQ(Managers::Resolve<AppManagers::MConfig>(), nullptr);
}

TEST_F(Configuration, ANewCoreConfigHasTheDocumentedDefaults) {
    Configs::CoreConfig core;
    EXPECT_FLOAT_EQ(core.bucketSpeed, 550.0f);
    EXPECT_FLOAT_EQ(core.bucketSizeStep, 0.1f);
    EXPECT_FLOAT_EQ(core.bucketSpeedStep, 50.0f);
    EXPECT_FLOAT_EQ(core.startCubeSize, 0.3f);
    EXPECT_FLOAT_EQ(core.cubeSpawnInterval, 0.05f);
    EXPECT_FLOAT_EQ(core.targetRbDrag, 4.0f);
    EXPECT_FLOAT_EQ(core.camFollowHeight, 0.0f);
    EXPECT_FLOAT_EQ(core.camFollowDistance, 0.0f);
    EXPECT_EQ(core.camAngle, Vector3(0.0f));
    EXPECT_FLOAT_EQ(core.camFollowDamping, 5.0f);
    EXPECT_EQ(core.rewardPerLvl, 500);
    EXPECT_TRUE(core.bucketSizePrices.empty()) << "no bucket upgrade on sale";
    EXPECT_FALSE(core.decreaseMoneyIfColorWrong);
    Configs::DynamicDifficultyConfig difficulty;
    EXPECT_EQ(difficulty.WinsInARowToIncreaseDifficulty, 1);
    EXPECT_EQ(difficulty.LosesInARowToDecreaseDifficulty, 1);
    Configs::LevelsConfig levels;
    EXPECT_EQ(levels.WhenAllLevelsCompletedChoose, Configs::OnAllCompletedChoose::RandomFromAll);
    EXPECT_FALSE(levels._showInterval());
}

TEST_F(Configuration, ValidationClampsTheIntervalAndTheDifficultyCounts) {
    Configs::LevelsConfig levels;
    levels.Levels.resize(10);
    // Ten levels have the indices 0 to 9, so -3 rises to 0 and 12 drops to 9.
    levels.Interval = {-3, 12};
    // Both ends are out of range, yet they give a single message for the interval.
    EXPECT_EQ(levels.Validate().size(), 1u);
    EXPECT_EQ(levels.Interval, Ferrokit::Utilities::Int2(0, 9));
    EXPECT_TRUE(levels.Validate().empty()) << "valid values are left alone";

    Configs::DynamicDifficultyConfig difficulty;
    difficulty.WinsInARowToIncreaseDifficulty = 0;
    // The lower bounds differ: a count of matches may be 0, while a row of wins needs at least 1.
    difficulty.MatchesCoundStartAfter = -5;
    difficulty.MinMaxDifficulties = {2.7f, -2.7f};
    difficulty.Validate();
    EXPECT_EQ(difficulty.WinsInARowToIncreaseDifficulty, 1);
    EXPECT_EQ(difficulty.MatchesCoundStartAfter, 0);
    // Rounding to the nearest whole number would give 3 and -3. The larger value also stays first;
    // validation does not sort the pair.
    EXPECT_EQ(difficulty.MinMaxDifficulties, Vector2(2.0f, -2.0f));
}
