/*
 * Covers how entities get into the manager's register and how callers learn of it. A type can be
 * registered once, lookups go by the exact type, and asynchronous lookups end with the entity or,
 * after their time-out, with null. The tests use slow OnCreation hooks to hold registrations back,
 * so that duplicates and waiters meet in a chosen order. The last group checks that waiters are
 * still told when another registration or a disabled manager comes in between.
 */
#include "UIFixture.h"

#include "framework/Core/UI/UIM.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace UITest;

using UIManagerCreation = UIFixture;

struct DuplicateCase {
    const char* Name;
    // False puts the second entity into the later batch, which starts a frame after the start-up
    // one; by then the first is registered.
    bool SecondAtStartUp;
    // Length of OnCreation for both entities. With 0.0 the first is registered before CreateUI
    // returns.
    double CreationSeconds;
};

class UIManagerDuplicates : public UIFixture, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(UIManagerDuplicates, TheSecondEntityOfATypeIsDestroyedWithAnErrorAndTheFirstStaysRegistered) {
    const DuplicateCase& row = GetParam();
    // Holds the row by reference, which is fine as the parameter outlives the test body.
    auto slow = [&row](WindowA& window) { window.CreationSeconds = row.CreationSeconds; };
    UIManager* manager = CreateUI(Config({{EntityTemplate<WindowA>(slow), true}, {EntityTemplate<WindowA>(slow), row.SecondAtStartUp}}));
    Engine::Transform& windows = Container(*manager, "Windows");
    // One or two children, depending on the case: with both at start-up the second instance
    // already exists here.
    ASSERT_GE(windows.ChildCount(), 1);
    // Remembered before time moves on, so the check at the end can tell the surviving instance
    // from the refused one; both have the same type.
    UIEntity* first = windows.GetChild(0).GetGameObject().GetComponent<UIEntity>();
    // The extra 0.1 seconds lets the later batch run in the first case and both OnCreation hooks
    // finish in the second.
    AdvanceSeconds(row.CreationSeconds + 0.1);

    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "[UIManager]: Couldn't register ui entity UITest.WindowA -> Another instance "
                                                   "of this entity is already registered."),
              1);
    EXPECT_EQ(windows.ChildCount(), 1);
    EXPECT_EQ(manager->ResolveUIEntity<WindowA>(), first);
}

INSTANTIATE_TEST_SUITE_P(Timings, UIManagerDuplicates,
                         ::testing::Values(DuplicateCase{"FirstRegisteredBeforeTheSecondIsMade", false, 0.0},
                                           // Both pass the check before OnCreation; the second is refused
                                           // when it would be registered.
                                           DuplicateCase{"SecondMadeWhileTheFirstIsStillCreating", true, 1.0}),
                         [](const ::testing::TestParamInfo<DuplicateCase>& info) { return std::string(info.param.Name); });

TEST_F(UIManagerCreation, ResolvingMatchesTheExactTypeAndWaitsForARegistrationOrItsTimeOut) {
    // All three are in the later batch, one per frame: WindowA in the manager's own frame, PanelP
    // one frame on and PanelQ two frames on.
    UIManager* manager = CreateUI(
        Config({{EntityTemplate<WindowA>(), false}, {EntityTemplate<PanelP>(), false}, {EntityTemplate<PanelQ>(), false}}));
    EXPECT_NE(manager->ResolveUIEntity<WindowA>(), nullptr);
    EXPECT_EQ(manager->ResolveUIEntity<UIWindow>(), nullptr) << "a base class is not a key";
    EXPECT_EQ(manager->ResolveUIEntity<UIEntity>(), nullptr);

    Async::Task<WindowA*> now = manager->ResolveUIEntityAsync<WindowA>();
    // An entity that is already registered completes the task at once, without a frame passing.
    ASSERT_TRUE(now.IsCompleted());
    EXPECT_EQ(now.Result(), manager->ResolveUIEntity<WindowA>());

    // PanelP is registered in the first of the next two frames. That must not end this wait, which
    // is for PanelQ.
    Async::Task<PanelQ*> twoFramesLater = manager->ResolveUIEntityAsync<PanelQ>();
    Async::Task<WindowB*> never = manager->ResolveUIEntityAsync<WindowB>(2.0f);
    StepFrames(1);
    EXPECT_FALSE(twoFramesLater.IsCompleted());
    StepFrames(1);
    ASSERT_TRUE(twoFramesLater.IsCompleted());
    EXPECT_NE(twoFramesLater.Result(), nullptr);
    EXPECT_EQ(twoFramesLater.Result(), manager->ResolveUIEntity<PanelQ>());

    // The two frames stepped above count towards the two seconds as well. They and 1.8 stay below
    // the limit; another 0.2 takes the total past it.
    AdvanceSeconds(1.8);
    EXPECT_FALSE(never.IsCompleted());
    AdvanceSeconds(0.2);
    ASSERT_TRUE(never.IsCompleted());
    EXPECT_EQ(never.Result(), nullptr);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "[UIManager]: Awaiting for UI Entity (UITest.WindowB) registration timed out!"),
              1);
}

// Every waiter for an entity hears of its registration, whatever else is registered meanwhile.
namespace {

// Waits in its OnCreation for WindowA through the facade, as the game's screens wait for what they
// need; so it is registered from within WindowA's announcement.
class FollowsWindowA : public UIWindow {
public:
    // The window's own registration follows only when this returns, so it cannot be resolved
    // before WindowA.
    Async::Task<void> OnCreation() override { co_await Ferrokit::Core::UI::UIM::ResolveUIEntityAsync<WindowA>(); }
};

struct EntityAnnouncementCase {
    const char* Name;
    bool WithFollower;     // FollowsWindowA is created at start-up too, and waits before the test does
    bool ReEnabledManager; // the UI manager is disabled before the waits start and enabled again after
    // GoogleTest finds this by argument lookup and prints the name of the case instead of the
    // bytes of the struct.
    friend void PrintTo(const EntityAnnouncementCase& row, std::ostream* os) { *os << row.Name; }
};

class UIManagerAnnouncements : public UIFixture, public ::testing::WithParamInterface<EntityAnnouncementCase> {};

} // namespace

TEST_P(UIManagerAnnouncements, EveryWaiterHearsOfItsEntityAndOpeningByTypeOpensIt) {
    const EntityAnnouncementCase& row = GetParam();
    // The one-second OnCreation leaves time to start all the waits before WindowA is registered.
    std::vector<std::pair<TemplatePtr, bool>> entries{
        {EntityTemplate<WindowA>([](WindowA& w) { w.CreationSeconds = 1.0; }), true}};
    // Its wait begins inside CreateUI, ahead of the ones below, so it resumes and registers a
    // second type while they still have to be told about WindowA.
    if (row.WithFollower) entries.emplace_back(EntityTemplate<FollowsWindowA>(), true);
    UIManager* manager = CreateUI(Config(entries));
    // While disabled, the manager is out of the registry: calls through the facade first wait for
    // it to come back, calls on the pointer wait for the entity directly. WindowA is already in
    // its OnCreation, so it is still registered later.
    if (row.ReEnabledManager) manager->SetEnabled(false);
    // Five seconds are well beyond the 1.1 the test runs, so a completed wait cannot be a
    // time-out.
    Async::Task<WindowA*> throughTheFacade = Ferrokit::Core::UI::UIM::ResolveUIEntityAsync<WindowA>(5.0f);
    Async::Task<WindowA*> first = manager->ResolveUIEntityAsync<WindowA>(5.0f);
    Async::Task<WindowA*> second = manager->ResolveUIEntityAsync<WindowA>(5.0f);
    // Has to pass two waits, for the manager and for WindowA, before it opens anything.
    Async::Task<void> open = Ferrokit::Core::UI::UIM::OpenWindow<WindowA>();
    if (row.ReEnabledManager) manager->SetEnabled(true);

    AdvanceSeconds(0.9);
    EXPECT_FALSE(first.IsCompleted()) << "WindowA is still in its OnCreation";
    AdvanceSeconds(0.2);
    auto* window = manager->ResolveUIEntity<WindowA>();
    ASSERT_NE(window, nullptr);
    if (row.WithFollower) {
        EXPECT_NE(manager->ResolveUIEntity<FollowsWindowA>(), nullptr);
    }
    for (const auto& [name, wait] : {std::pair{"through the facade", throughTheFacade}, {"first", first}, {"second", second}}) {
        // Stops here for an unfinished task, so that no result is read from one.
        ASSERT_TRUE(wait.IsCompleted()) << "the " << name << " waiter was not told, though WindowA is registered";
        EXPECT_EQ(wait.Result(), window) << name;
    }
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_EQ(manager->CurrentWindow().Value().Get(), window) << "opening by type opens the window once it is registered";
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, ""), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, UIManagerAnnouncements,
                         ::testing::Values(EntityAnnouncementCase{"TwoWaitersForOneType", false, false},
                                           EntityAnnouncementCase{"ARegistrationInsideTheAnnouncement", true, false},
                                           // The manager was the registry's latest announcement when it was disabled.
                                           EntityAnnouncementCase{"TheManagerReRegisteredAfterADisable", false, true}),
                         [](const ::testing::TestParamInfo<EntityAnnouncementCase>& info) {
                             return std::string(info.param.Name);
                         });
