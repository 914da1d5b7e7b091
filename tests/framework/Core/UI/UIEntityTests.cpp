/*
 * Drives panels through the manager's show and hide and checks the order of their hooks, the
 * moments at which their bags are cleared and when their objects are active. One test plays timed
 * animations and looks at the state in the middle of each, while the parameterised one takes
 * panels whose show and hide finish inside the call. Both read the shared journal and clear it
 * before the show and again before the hide, so that hooks from creation or from the earlier step
 * do not mix in.
 */
#include "UIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace UITest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace UITest {
// Overrides nothing: every hook is the base's.
class BarePanel : public Ferrokit::Core::UI::UISelfDependentPanel {};
} // namespace UITest

using UIEntityLifecycle = UIFixture;

TEST_F(UIEntityLifecycle, AnimatedShowAndHideRunTheHooksInOrderAndClearEachBagAtItsMoment) {
    UIManager* manager = CreateUI(Config({{EntityTemplate<SelfPanel>([](SelfPanel& panel) {
                                               // The probes make the clearing of a bag visible:
                                               // each one writes a "~" entry when it is disposed.
                                               panel.Probes = true;
                                               panel.ShowSeconds = 0.5;
                                               panel.HideSeconds = 0.5;
                                           }),
                                           true}}));
    auto* panel = manager->ResolveUIEntity<SelfPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf()) << "registered entities wait hidden";
    g_journal.clear();

    Async::Task<void> show = manager->DisplayPanel(panel);
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_THAT(g_journal, ElementsAre("SelfPanel.OnShowBegin", "SelfPanel.ShowAnimation"));
    // 0.4 s leaves the half-second animation running; the next 0.2 s makes 0.6 s and ends it.
    AdvanceSeconds(0.4);
    EXPECT_FALSE(show.IsCompleted());
    AdvanceSeconds(0.2);
    EXPECT_TRUE(show.IsCompleted());
    // The probe outlived the animation's task and went with it, before OnShowEnd.
    EXPECT_THAT(g_journal, ElementsAre("SelfPanel.OnShowBegin", "SelfPanel.ShowAnimation", "SelfPanel.~showAnimation",
                                       "SelfPanel.OnShowEnd"));
    g_journal.clear();

    Async::Task<void> hide = manager->HidePanel(panel, true);
    EXPECT_THAT(manager->ShowedPanels(), IsEmpty()) << "a panel leaves the shown list as its hide starts";
    // The showtime bag is cleared before OnHideBegin runs, while the hide-animation bag is still
    // full because its "~" entry is missing until the animation has ended.
    EXPECT_THAT(g_journal, ElementsAre("SelfPanel.~showtime", "SelfPanel.OnHideBegin", "SelfPanel.HideAnimation"));
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf()) << "still on screen while its hide animation plays";
    AdvanceSeconds(0.6);
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_THAT(g_journal, ElementsAre("SelfPanel.~showtime", "SelfPanel.OnHideBegin", "SelfPanel.HideAnimation",
                                       "SelfPanel.~hideAnimation", "SelfPanel.OnHideEnd"));
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

// One row of the parameterised test. Make is a function rather than a finished template, so the
// template is built inside the running test, after the fixture's SetUp.
struct WithoutWaitCase {
    const char* Name;
    std::function<TemplatePtr()> Make;
    bool AnimatedHide;
    std::vector<std::string> ShowJournal;
    std::vector<std::string> HideJournal;
};

class UIEntityWithoutWait : public UIFixture, public ::testing::WithParamInterface<WithoutWaitCase> {};

TEST_P(UIEntityWithoutWait, IsShownAndHiddenWithinTheCall) {
    const WithoutWaitCase& row = GetParam();
    UIManager* manager = CreateUI(Config({{row.Make(), true}}));
    // The row does not tell the concrete class, so the panel is fetched from its container through
    // the common base.
    auto* panel = Container(*manager, "SelfDependentPanels").GetChild(0).GetGameObject().GetComponent<UIPanel>();
    ASSERT_NE(panel, nullptr);
    // typeid of the dereferenced pointer yields the dynamic class, so this confirms that the
    // manager resolves that class to the very same instance.
    ASSERT_EQ(manager->ResolveUIEntity(std::type_index(typeid(*panel))), panel);
    g_journal.clear();

    // The clock is not advanced anywhere in this test, so a completed task means that the show
    // ended within the call.
    EXPECT_TRUE(manager->DisplayPanel(panel).IsCompleted());
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_THAT(g_journal, ElementsAreArray(row.ShowJournal));
    g_journal.clear();

    EXPECT_TRUE(manager->HidePanel(panel, row.AnimatedHide).IsCompleted());
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_THAT(g_journal, ElementsAreArray(row.HideJournal));
}

// The first row does ask for an animated hide, yet it still completes at once because the base's
// hooks do not wait. Its journals are empty since BarePanel has no recording hooks.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIEntityWithoutWait,
    ::testing::Values(WithoutWaitCase{"OverridesNothing", [] { return EntityTemplate<BarePanel>(); }, true, {}, {}},
                      // A one-second hide animation that is not asked for: the hide is immediate, but
                      // the hide-animation bag is still cleared and OnHideEnd still runs.
                      WithoutWaitCase{"UnanimatedHideSkipsTheAnimation",
                                      [] {
                                          return EntityTemplate<SelfPanel>([](SelfPanel& panel) {
                                              panel.Probes = true;
                                              // ShowSeconds keeps its 0, so ShowAnimation is
                                              // entered but does not wait. Had the hide animation
                                              // been played, this second would leave the hide task
                                              // open and the test would fail.
                                              panel.HideSeconds = 1.0;
                                          });
                                      },
                                      false,
                                      {"SelfPanel.OnShowBegin", "SelfPanel.ShowAnimation", "SelfPanel.~showAnimation",
                                       "SelfPanel.OnShowEnd"},
                                      {"SelfPanel.~showtime", "SelfPanel.OnHideBegin", "SelfPanel.~hideAnimation",
                                       "SelfPanel.OnHideEnd"}}),
    [](const ::testing::TestParamInfo<WithoutWaitCase>& info) { return std::string(info.param.Name); });
