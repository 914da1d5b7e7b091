/*
 * Checks how MWorld picks a level template for an index. Inside the list the index is used as it
 * is; past the end the completion choice decides between looping and drawing at random, over the
 * whole list or over an inclusive interval. The fixture shares one LevelsConfig with MConfig, so a
 * test changes the rules by editing that object and then asks again. Impossible choices must throw
 * std::out_of_range.
 */
#include "engine/Engine.h"
#include "engine/assets/DataTemplate.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MConfig.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MWorld.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace Engine;
using namespace Corvane::Tessaroid;
using Configs::OnAllCompletedChoose;
using Ferrokit::Core::ManagersCore::Managers;

namespace {

class LevelChoice : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        levels = std::make_shared<Configs::LevelsConfig>();
        for (int i = 0; i < 10; ++i) {
            const std::string number = std::to_string(i);
            // A bare name is enough for a template here, since these tests compare the chosen
            // pointer and do not load the level.
            levels->Levels.push_back(Engine::DataTemplate::FromText("level" + number, R"({"name": "L)" + number + R"("})"));
        }
        levels->Interval = {5, 9};
        // The data and config managers are created first, then the world manager that works with
        // them. The Resolve check confirms that it registered, so a later failure comes from the
        // choice itself.
        GameObject::Create("MData")->AddComponent<AppManagers::MData>();
        GameObject::Create("MConfig")->AddComponent<AppManagers::MConfig>(std::make_shared<Configs::DevConfig>(),
                                                                           std::make_shared<Configs::CoreConfig>(), levels);
        world = GameObject::Create("MWorld")->AddComponent<AppManagers::MWorld>();
        ASSERT_EQ(Managers::Resolve<AppManagers::MWorld>(), world);
    }
    // Turns the chosen template back into its list position by comparing pointers. A result of -1
    // means that GetLevel returned something outside the list.
    int Chosen(int index) {
        auto level = world->GetLevel(index);
        for (size_t i = 0; i < levels->Levels.size(); ++i)
            if (levels->Levels[i] == level) return static_cast<int>(i);
        return -1;
    }
    std::shared_ptr<Configs::LevelsConfig> levels;
    AppManagers::MWorld* world = nullptr;
};

} // namespace

TEST_F(LevelChoice, IndicesInsideTheListPickThatLevelAndPastTheEndTheCompletionChoiceDecides) {
    struct Case {
        OnAllCompletedChoose Choice;
        int Index;
        int Expected;
    };
    // With ten levels, LoopAll wraps 12 to 2 and 15 to 5. The interval 5 to 9 has five entries, so
    // 10 lands on 5, 12 on 7, and 15 wraps back to 5. Indices 9 and 3 are inside the list and stay
    // as they are.
    const Case cases[] = {
        {OnAllCompletedChoose::LoopAll, 9, 9},       {OnAllCompletedChoose::LoopAll, 12, 2},
        {OnAllCompletedChoose::LoopAll, 15, 5},      {OnAllCompletedChoose::LoopInterval, 12, 7},
        {OnAllCompletedChoose::LoopInterval, 15, 5}, {OnAllCompletedChoose::LoopInterval, 10, 5},
        {OnAllCompletedChoose::RandomFromAll, 3, 3},
    };
    for (const Case& c : cases) {
        levels->WhenAllLevelsCompletedChoose = c.Choice;
        EXPECT_EQ(Chosen(c.Index), c.Expected) << "index " << c.Index;
    }
}

TEST_F(LevelChoice, RandomChoicesStayInsideTheirRangeAndAreDrawnAnew) {
    levels->WhenAllLevelsCompletedChoose = OnAllCompletedChoose::RandomFromInterval;
    std::set<int> seen;
    // Index 10 is the first one past the list. With even draws, 200 of them miss one of five
    // values far less than once in a billion runs, so the test can demand the full set, both ends
    // included.
    for (int i = 0; i < 200; ++i) seen.insert(Chosen(10));
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
    levels->WhenAllLevelsCompletedChoose = OnAllCompletedChoose::RandomFromAll;
    levels->Levels.resize(1);
    EXPECT_EQ(Chosen(4), 0) << "one level: always that level";
}

TEST_F(LevelChoice, ANegativeIndexAndAnEmptyListFail) {
    EXPECT_THROW(world->GetLevel(-1), std::out_of_range);
    EXPECT_EQ(Log().Count(LogLevel::Error, "<b>[MWorld]:</b> level index is less than 0!"), 1);
    levels->WhenAllLevelsCompletedChoose = OnAllCompletedChoose::LoopAll;
    // With no entries even index 0 is past the end, and looping over a length of zero has no
    // answer, so it must throw.
    levels->Levels.clear();
    EXPECT_THROW(world->GetLevel(0), std::out_of_range);
    // Index 3 is now just past the end, and the interval from 2 to 1 is reversed although both
    // bounds lie inside the list.
    levels->Levels.resize(3);
    levels->WhenAllLevelsCompletedChoose = OnAllCompletedChoose::LoopInterval;
    levels->Interval = {2, 1};
    EXPECT_THROW(world->GetLevel(3), std::out_of_range);
}

TEST_F(LevelChoice, AnIntervalThatEndsBeforeItStartsFailsEveryChoiceOverIt) {
    struct Case {
        OnAllCompletedChoose Choice;
        Ferrokit::Utilities::Int2 Interval;
    };
    // {5, 4} and {1, 0} are the narrow cases: counted as end - start + 1 their length is exactly
    // zero, while {9, 5} gives -3. Both kinds must be refused.
    const Case cases[] = {
        {OnAllCompletedChoose::RandomFromInterval, {9, 5}}, {OnAllCompletedChoose::RandomFromInterval, {5, 4}},
        {OnAllCompletedChoose::RandomFromInterval, {1, 0}}, {OnAllCompletedChoose::LoopInterval, {9, 5}},
        {OnAllCompletedChoose::LoopInterval, {5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "interval " << c.Interval.x << ".." << c.Interval.y);
        levels->WhenAllLevelsCompletedChoose = c.Choice;
        levels->Interval = c.Interval;
        // Every entry of the list is a real level, so only the interval can make the choice fail;
        // the random choice is drawn anew on each call, so one lucky draw must not hide the fault.
        for (int call = 0; call < 20; ++call) EXPECT_THROW(world->GetLevel(10 + call), std::out_of_range);
    }
    // The counter-check: with the interval restored, the same list and choice succeed, so the
    // failures above came from the interval.
    levels->Interval = {5, 9};
    EXPECT_NO_THROW(world->GetLevel(10)) << "the same list with a proper interval";
}
