#include "UIFixture.h"
#include "engine/Serialization.h"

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
    EXPECT_THAT(g_journal, ElementsAre("SelfPanel.~showtime", "SelfPanel.OnHideBegin", "SelfPanel.HideAnimation"));
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf()) << "still on screen while its hide animation plays";
    AdvanceSeconds(0.6);
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_THAT(g_journal, ElementsAre("SelfPanel.~showtime", "SelfPanel.OnHideBegin", "SelfPanel.HideAnimation",
                                       "SelfPanel.~hideAnimation", "SelfPanel.OnHideEnd"));
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
}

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
    auto* panel = Container(*manager, "SelfDependentPanels").GetChild(0).GetGameObject().GetComponent<UIPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(manager->ResolveUIEntity(std::type_index(typeid(*panel))), panel);
    g_journal.clear();

    EXPECT_TRUE(manager->DisplayPanel(panel).IsCompleted());
    EXPECT_TRUE(panel->GetGameObject().ActiveSelf());
    EXPECT_THAT(g_journal, ElementsAreArray(row.ShowJournal));
    g_journal.clear();

    EXPECT_TRUE(manager->HidePanel(panel, row.AnimatedHide).IsCompleted());
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_THAT(g_journal, ElementsAreArray(row.HideJournal));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIEntityWithoutWait,
    ::testing::Values(WithoutWaitCase{"OverridesNothing", [] { return EntityTemplate<BarePanel>(); }, true, {}, {}},
                      // A one-second hide animation that is not asked for: the hide is immediate, but
                      // the hide-animation bag is still cleared and OnHideEnd still runs.
                      WithoutWaitCase{"UnanimatedHideSkipsTheAnimation",
                                      [] {
                                          return EntityTemplate<SelfPanel>([](SelfPanel& panel) {
                                              panel.Probes = true;
                                              panel.HideSeconds = 1.0;
                                          });
                                      },
                                      false,
                                      {"SelfPanel.OnShowBegin", "SelfPanel.ShowAnimation", "SelfPanel.~showAnimation",
                                       "SelfPanel.OnShowEnd"},
                                      {"SelfPanel.~showtime", "SelfPanel.OnHideBegin", "SelfPanel.~hideAnimation",
                                       "SelfPanel.OnHideEnd"}}),
    [](const ::testing::TestParamInfo<WithoutWaitCase>& info) { return std::string(info.param.Name); });

namespace {
// An entity template whose root has one button beneath it.
template <class T> TemplatePtr WithButton() {
    return EntityTemplate<T>([](T& entity) {
        Engine::Transform& root = entity.GetGameObject().GetTransform();
        Engine::GameObject::Create("Button", &root)->AddComponent<Engine::UI::Button>();
    });
}
Engine::UI::Button& ButtonOf(UIEntity& entity) { return *entity.GetComponentsInChildren<Engine::UI::Button>(true).at(0); }
} // namespace

TEST_F(UIEntityLifecycle, ClicksOfTheButtonsFoundWhenTheManagerArrivedRaiseTheManagersCommand) {
    UIManager* manager = CreateUI(Config({{WithButton<SelfPanel>(), true}, {WithButton<PopUp>(), false}}));
    StepFrames(1); // the later entity is made at the next update
    auto* early = manager->ResolveUIEntity<SelfPanel>();
    auto* late = manager->ResolveUIEntity<PopUp>();
    ASSERT_NE(early, nullptr);
    ASSERT_NE(late, nullptr);
    int clicks = 0;
    auto counting = manager->UiButtonClicked.Subscribe([&clicks] { ++clicks; });

    // The start-up entity was made before the manager registered: its OnCreation had no manager,
    // and by the time the manager arrived its object was inactive, so the default search found no
    // button to bind. The later one found the manager at once, while still active.
    EXPECT_FALSE(early->HadManagerAtCreation);
    EXPECT_EQ(early->Manager(), manager);
    EXPECT_TRUE(late->HadManagerAtCreation);
    manager->DisplayPanel(early);
    manager->DisplayPanel(late);

    ButtonOf(*early).Press();
    EXPECT_EQ(clicks, 0);
    ButtonOf(*late).Press();
    ButtonOf(*late).Press();
    EXPECT_EQ(clicks, 2) << "one command per click";

    auto* added = Engine::GameObject::Create("Added", &late->GetTransform())->AddComponent<Engine::UI::Button>();
    added->Press();
    EXPECT_EQ(clicks, 2) << "a button added after creation is not bound";
}

using UIConfigValidation = UIFixture;

TEST_F(UIConfigValidation, EmptiesAndReportsOnlyTheEntriesWhoseTemplateCarriesNoEntity) {
    auto noEntity = std::make_shared<Engine::CodeTemplate>("JustAnImage", [](Engine::GameObject& root) {
        root.AddComponent<Engine::UI::Image>();
    });
    TemplatePtr window = EntityTemplate<WindowA>();
    UIConfig config;
    config.UIEntities = {{nullptr, true}, {window, true}, {noEntity, false}};

    auto corrections = config.Validate();

    EXPECT_THAT(Log().EntriesAt(Engine::LogLevel::Error),
                ElementsAre(::testing::Field(&Engine::LogCapture::Entry::Text,
                                             "[UIConfig]: JustAnImage should contain attached UIWindow script.")));
    EXPECT_EQ(config.UIEntities[0].Prefab, nullptr);
    EXPECT_EQ(config.UIEntities[1].Prefab, window);
    EXPECT_EQ(config.UIEntities[2].Prefab, nullptr);
    EXPECT_FALSE(config.UIEntities[2].LoadAtStartUp);
    ASSERT_EQ(corrections.size(), 1u);
    EXPECT_EQ(corrections[0].Field, "UIEntities");
    // Templates made in code have no file to name, so every template writes as null here; what
    // matters is that the whole list is written back, flags included.
    EXPECT_EQ(*corrections[0].Value, nlohmann::json::parse(R"([{"Prefab": null, "LoadAtStartUp": true},
                                                              {"Prefab": null, "LoadAtStartUp": true},
                                                              {"Prefab": null, "LoadAtStartUp": false}])"));

    EXPECT_TRUE(config.Validate().empty()) << "a valid list changes nothing";
}
