/*
 * Checks when the color scheme changes and which one comes next, for each change logic of the
 * manager and for a forced scheme. The tests drive the manager only through what it listens to:
 * the saved level, the level reload event, the finished-round event and the current level. After
 * each event they compare the scheme the manager reports with the look found in the scene, since
 * the two can differ when a scheme has no look. Broken configurations are covered at the end.
 */
#include "ColorSchemesScene.h"

#include "engine/Random.h"
#include "engine/assets/DataTemplate.h"
#include "engine/rendering/RenderSettings.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MGame.h"
#include "game/AppManagers/MWorld.h"
#include "game/DataContainers/LevelData.h"

#include <set>
#include <string>

namespace ColorSchemesTesting {
namespace {

using Corvane::Tessaroid::DataContainers::LevelData;
using Ferrokit::Core::ManagersCore::Managers;

class ColorSchemeChanges : public ColorSchemesScene {
protected:
    // A level of the given scheme in the scene, as MWorld would put it there.
    LevelData* ShowLevel(ColorSchemes scheme) {
        // The scheme is written before LevelData wakes, so the level already carries it when it is
        // published below.
        auto* level = CameraTesting::AddConfigured<LevelData>("Level", [&](LevelData& data) {
            CameraTesting::SerializedField<ColorSchemes>(data, "_lvlScheme") = scheme;
        });
        // Publishing the level is what triggers ChooseByLevel; creating the object alone does not
        // make it current.
        Round.World->CurrentLevel.SetValue(Engine::Ref<LevelData>(level));
        return level;
    }
};

TEST_F(ColorSchemeChanges, RandomEveryLevelPicksAnotherSchemeAtEveryLevelLoad) {
    // A fixed seed makes the sequence of picks the same on every run, so a failure can be
    // repeated.
    Engine::Random::InitState(20240611);
    MColorSchemes* manager = CreateManager(Config(ColorSchemeChangeLogic::RandomEveryLevel));
    ASSERT_EQ(Managers::Resolve<MColorSchemes>(), manager);
    // The starting scheme counts as seen, since it is a random pick like the later ones.
    std::set<ColorSchemes> seen{Current(*manager)};
    EXPECT_EQ(ShownLook(), Current(*manager)) << "the first scheme is applied at once";
    for (int load = 0; load < 60; ++load) {
        const ColorSchemes before = Current(*manager);
        Round.World->LevelReloading.Execute();
        const ColorSchemes after = Current(*manager);
        // Each load has to pick among the other schemes only. A plain draw from all three would
        // repeat the current one about once in three loads and fail here early.
        ASSERT_NE(after, before) << "load " << load << " showed the same scheme twice in a row";
        ASSERT_EQ(ShownLook(), after) << "load " << load;
        seen.insert(after);
    }
    // Never repeating is not enough, as switching back and forth between two schemes would pass
    // the loop; the set has to hold all three.
    EXPECT_EQ(seen.size(), 3u) << "every scheme comes up";
    Round.Game->OnRoundFinished.Execute(true);
    EXPECT_EQ(ShownLook(), Current(*manager)) << "rounds change nothing by themselves";
}

TEST_F(ColorSchemeChanges, RandomEveryXCompletedLevelsChangesAtTheLoadAfterTheIntervalthWin) {
    // W: a won round, L: a lost one, R: a level load, and whether that load changes the scheme.
    struct Step {
        char Event;
        bool Changes = false;
    };
    // In the first case the wins reach 1, stay at 1 through the loss, then reach 2 and 3, so only
    // the fourth load changes the scheme. The count then starts again: two wins and a load change
    // nothing, and the third win makes the next load change it. In the last case four wins at
    // interval 2 give one change, not two, and the single win after it is not enough for another.
    struct Case {
        const char* What;
        int Interval;
        std::vector<Step> Steps;
    } cases[] = {
        {"interval 3: win, lose, win, win; losses neither count nor reset",
         3,
         {{'W'}, {'R'}, {'L'}, {'R'}, {'W'}, {'R'}, {'W'}, {'R', true}, {'R'}, {'W'}, {'W'}, {'R'}, {'W'}, {'R', true}}},
        {"interval 1: the load after each win", 1, {{'R'}, {'W'}, {'R', true}, {'L'}, {'R'}, {'W'}, {'W'}, {'R', true}, {'R'}}},
        {"wins pile up until the next load, which changes once", 2, {{'W'}, {'W'}, {'W'}, {'W'}, {'R', true}, {'R'}, {'W'}, {'R'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MColorSchemes* manager = CreateManager(Config(ColorSchemeChangeLogic::RandomEveryXCompletedLevels, c.Interval));
        for (size_t i = 0; i < c.Steps.size(); ++i) {
            const Step& step = c.Steps[i];
            const ColorSchemes before = Current(*manager);
            // A win only counts; the scheme may change at a load alone, so a 'W' or 'L' step has
            // to leave it as it was.
            if (step.Event == 'R') Round.World->LevelReloading.Execute();
            else Round.Game->OnRoundFinished.Execute(step.Event == 'W');
            const ColorSchemes after = Current(*manager);
            // Comparing before and after finds every change only because a random pick never
            // returns the scheme already in force.
            EXPECT_EQ(after != before, step.Changes) << "step " << i + 1 << " (" << step.Event << ")";
            EXPECT_EQ(ShownLook(), after) << "step " << i + 1;
        }
        // The next case creates its own manager. If this one were still alive, both would answer
        // the same events and write the same render settings.
        Engine::Object::DestroyImmediate(&manager->GetGameObject());
    }
}

TEST_F(ColorSchemeChanges, ProgressionShowsTheSchemeOfTheSavedLevelAtEachLoad) {
    using enum ColorSchemes;
    // The tables follow level / interval, wrapped over three schemes. At interval 2, level 5 gives
    // 5 / 2 = 2, the third scheme, and level 6 gives 3, which wraps to the first. Interval 0
    // cannot be divided by and has to stay on the first scheme.
    struct Case {
        int Interval;
        std::vector<ColorSchemes> ByLevel; // the scheme of levels 0, 1, 2...
    } cases[] = {
        {1, {ColorScheme1, ColorScheme2, ColorScheme3, ColorScheme1, ColorScheme2, ColorScheme3, ColorScheme1}},
        {0, {ColorScheme1, ColorScheme1, ColorScheme1, ColorScheme1, ColorScheme1}},
        {2, {ColorScheme1, ColorScheme1, ColorScheme2, ColorScheme2, ColorScheme3, ColorScheme3, ColorScheme1, ColorScheme1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.Interval));
        // Every level is tried as a starting level with a new manager, because the first scheme is
        // chosen at start-up and not by a reload event.
        for (int start = 0; start < static_cast<int>(c.ByLevel.size()); ++start) {
            // The first scheme follows the saved level too, whatever level a session starts on.
            Round.Data->Level.SetValue(start);
            MColorSchemes* manager = CreateManager(Config(ColorSchemeChangeLogic::ChangeWithLevelProgression, c.Interval));
            EXPECT_EQ(Current(*manager), c.ByLevel[static_cast<size_t>(start)]) << "a session starting on level " << start;
            EXPECT_EQ(ShownLook(), c.ByLevel[static_cast<size_t>(start)]);
            Engine::Object::DestroyImmediate(&manager->GetGameObject());
        }
        // The second half keeps one manager through all the levels, so the same table is now
        // checked through reloads.
        Round.Data->Level.SetValue(0);
        MColorSchemes* manager = CreateManager(Config(ColorSchemeChangeLogic::ChangeWithLevelProgression, c.Interval));
        for (int level = 0; level < static_cast<int>(c.ByLevel.size()); ++level) {
            Round.Data->Level.SetValue(level);
            Round.World->LevelReloading.Execute();
            EXPECT_EQ(Current(*manager), c.ByLevel[static_cast<size_t>(level)]) << "loading level " << level;
            EXPECT_EQ(ShownLook(), c.ByLevel[static_cast<size_t>(level)]) << "loading level " << level;
        }
        Engine::Object::DestroyImmediate(&manager->GetGameObject());
    }
}

TEST_F(ColorSchemeChanges, ChooseByLevelShowsEachLevelsOwnSchemeAndSkipsAnEmptyLevel) {
    // Published before the manager exists, so the manager has to read the current value at
    // start-up and not only wait for changes.
    ShowLevel(ColorSchemes::ColorScheme3);
    MColorSchemes* manager = CreateManager(Config(ColorSchemeChangeLogic::ChooseByLevel));
    EXPECT_EQ(Current(*manager), ColorSchemes::ColorScheme3) << "the level already shown counts at once";
    EXPECT_EQ(ShownLook(), ColorSchemes::ColorScheme3);

    ShowLevel(ColorSchemes::ColorScheme2);
    EXPECT_EQ(Current(*manager), ColorSchemes::ColorScheme2);
    EXPECT_EQ(ShownLook(), ColorSchemes::ColorScheme2);

    // An empty reference still counts as a change of CurrentLevel, so the manager is notified and
    // has to cope with no level.
    Round.World->CurrentLevel.SetValue(Engine::Ref<LevelData>());
    EXPECT_EQ(Current(*manager), ColorSchemes::ColorScheme2) << "no level, no change";
    // These two events drive the other logics; under ChooseByLevel they must have no effect.
    Round.World->LevelReloading.Execute();
    Round.Game->OnRoundFinished.Execute(true);
    EXPECT_EQ(Current(*manager), ColorSchemes::ColorScheme2) << "only the level chooses";
}

TEST_F(ColorSchemeChanges, SettingTheSchemeItAlreadyHasAppliesNothing) {
    ShowLevel(ColorSchemes::ColorScheme1);
    MColorSchemes* manager = CreateManager(Config(ColorSchemeChangeLogic::ChooseByLevel));
    ASSERT_EQ(ShownLook(), ColorSchemes::ColorScheme1);
    // Anything applied from here on would overwrite these.
    Engine::RenderSettings::SetFogColor(Engine::Color::Green());
    Sun->SetShadowStrength(0.99f);

    // This is a new level object with the same scheme, so the current level changes while the
    // scheme does not.
    ShowLevel(ColorSchemes::ColorScheme1);
    EXPECT_EQ(Current(*manager), ColorSchemes::ColorScheme1);
    EXPECT_EQ(Engine::RenderSettings::FogColor(), Engine::Color::Green());
    EXPECT_FLOAT_EQ(Sun->ShadowStrength(), 0.99f);

    // Shows that the manager was still listening, so the intact markers above were not due to a
    // dead subscription.
    ShowLevel(ColorSchemes::ColorScheme2);
    EXPECT_EQ(ShownLook(), ColorSchemes::ColorScheme2) << "a different scheme is applied";
}

TEST_F(ColorSchemeChanges, AForcedSchemeIsShownAndNeverChanges) {
    struct Case {
        const char* What;
        std::vector<ColorSchemes> WithLooks;
        // Empty when no look is expected in the scene, which is the case when the forced scheme is
        // missing from WithLooks.
        std::optional<ColorSchemes> Shown;
    } cases[] = {
        {"with a look", {ColorSchemes::ColorScheme1, ColorSchemes::ColorScheme3}, ColorSchemes::ColorScheme3},
        {"without a look: nothing is applied", {ColorSchemes::ColorScheme1, ColorSchemes::ColorScheme2}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Render settings outlive the manager of the previous case, so the fog colour is reset
        // here. The second case then checks that it is still black.
        Engine::RenderSettings::SetFogColor(Engine::Color::Black());
        // Drops the level published by the previous case, so both cases start without one.
        Round.World->CurrentLevel.SetValue(Engine::Ref<LevelData>());
        auto config = Config(ColorSchemeChangeLogic::ChooseByLevel, 1, c.WithLooks);
        config->ForceSpecificScheme = true;
        config->ForcedScheme = ColorSchemes::ColorScheme3;
        MColorSchemes* manager = CreateManager(config);
        ASSERT_EQ(Managers::Resolve<MColorSchemes>(), manager);
        EXPECT_EQ(manager->CurrentColorScheme().Value(), ColorSchemes::ColorScheme3);
        // The index stays at 0 although scheme 3 is in force, so in forced mode it does not tell
        // which scheme is shown.
        EXPECT_EQ(manager->CurrentSchemeIndex.Value(), 0) << "forced mode does not write the index";
        EXPECT_EQ(ShownLook(), c.Shown);
        if (!c.Shown) {
            EXPECT_EQ(Engine::RenderSettings::FogColor(), Engine::Color::Black());
        }

        // Runs through the triggers of all the change logics: a level with another scheme, a
        // reload, a win, and a reload after the win.
        ShowLevel(ColorSchemes::ColorScheme1);
        Round.World->LevelReloading.Execute();
        Round.Game->OnRoundFinished.Execute(true);
        Round.World->LevelReloading.Execute();
        EXPECT_EQ(manager->CurrentColorScheme().Value(), ColorSchemes::ColorScheme3);
        EXPECT_EQ(ShownLook(), c.Shown);
        Engine::Object::DestroyImmediate(&manager->GetGameObject());
    }
}

TEST_F(ColorSchemeChanges, ASchemeWithoutALookKeepsThePreviousLook) {
    Round.Data->Level.SetValue(0);
    // Scheme 2 is left out of the looks, so level 1 leads to a scheme that has nothing to apply.
    MColorSchemes* manager = CreateManager(Config(ColorSchemeChangeLogic::ChangeWithLevelProgression, 1,
                                                  {ColorSchemes::ColorScheme1, ColorSchemes::ColorScheme3}));
    ASSERT_EQ(ShownLook(), ColorSchemes::ColorScheme1);
    Round.Data->Level.SetValue(1);
    Round.World->LevelReloading.Execute();
    // The scheme itself moves on to 2 while the scene stays on look 1; level 2 then goes to look 3
    // as usual.
    EXPECT_EQ(Current(*manager), ColorSchemes::ColorScheme2);
    EXPECT_EQ(ShownLook(), ColorSchemes::ColorScheme1);
    Round.Data->Level.SetValue(2);
    Round.World->LevelReloading.Execute();
    EXPECT_EQ(ShownLook(), ColorSchemes::ColorScheme3);
    EXPECT_TRUE(Log().EntriesAt(Engine::LogLevel::Error).empty());
}

TEST_F(ColorSchemeChanges, WithoutItsConfigurationTheManagerSaysSoAndStaysUnregistered) {
    CreateManager(nullptr);
    // Extra frames show that the error is logged once and not again on each frame.
    StepFrames(2);
    const auto errors = Log().EntriesAt(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, "[ColorSchemesManager]: color schemes config is not stated");
    EXPECT_EQ(errors[0].ContextId, 0);
    EXPECT_EQ(Managers::Resolve<MColorSchemes>(), nullptr);
    // A reload must not reach a manager that failed to start, so no look appears and fog stays
    // off.
    Round.World->LevelReloading.Execute();
    EXPECT_EQ(ShownLook(), std::nullopt);
    EXPECT_FALSE(Engine::RenderSettings::Fog());
}

TEST_F(ColorSchemeChanges, AChangeLogicOutsideTheEnumerationFailsTheInitialisation) {
    MColorSchemes* manager = CreateManager(Config(static_cast<ColorSchemeChangeLogic>(7)));
    StepFrames(1);
    EXPECT_EQ(Managers::Resolve<MColorSchemes>(), nullptr);
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, "ChangeLogic 7"), 1);
    // The registry does not return this manager, but its object still exists, so the scheme is
    // read through the pointer.
    const ColorSchemes before = manager->CurrentColorScheme().Value();
    Round.World->LevelReloading.Execute();
    EXPECT_EQ(manager->CurrentColorScheme().Value(), before) << "no logic was bound";
}

} // namespace
} // namespace ColorSchemesTesting
