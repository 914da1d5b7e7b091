#include "UIFixture.h"

#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIM.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace UITest;
using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::ManagersCore::ManagersContainer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TemplatePtr NoEntityTemplate() {
    return std::make_shared<Engine::CodeTemplate>("JustAnImage",
                                                  [](Engine::GameObject& root) { root.AddComponent<Engine::UI::Image>(); });
}

std::vector<std::string> ManagerInfoLines(const Engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& entry : log.EntriesAt(Engine::LogLevel::Info))
        if (entry.Text.rfind("[UIManager]: ", 0) == 0) lines.push_back(entry.Text);
    return lines;
}

} // namespace

struct BatchCase {
    const char* Name;
    std::vector<std::pair<std::function<TemplatePtr()>, bool>> Entries;
    // Frame of each entity's creation, counted from the frame in which the manager was created.
    std::map<std::string, int> CreatedAtFrame;
    bool LogEnabled;
};

class UIManagerBatches : public UIFixture, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(UIManagerBatches, StartUpEntitiesAreMadeWithinTheManagersCreationAndLaterOnesOnePerFrame) {
    const BatchCase& row = GetParam();
    std::vector<std::pair<TemplatePtr, bool>> entries;
    for (const auto& [make, atStartUp] : row.Entries) entries.emplace_back(make(), atStartUp);
    StepFrames(3);
    const int creationFrame = Engine::Time::FrameCount();
    CreateUI(Config(entries), UISettings{.LogEnabled = row.LogEnabled});
    StepFrames(5);

    std::map<std::string, int> created;
    for (const auto& [name, frame] : g_creationFrame) created[name] = frame - creationFrame;
    EXPECT_EQ(created, row.CreatedAtFrame);

    std::vector<std::string> lines = ManagerInfoLines(Log());
    if (!row.LogEnabled) {
        EXPECT_THAT(lines, IsEmpty());
        return;
    }
    ASSERT_EQ(lines.size(), 2 * row.CreatedAtFrame.size()) << "one line of each kind per entity";
    for (const auto& [name, offset] : row.CreatedAtFrame) {
        const std::string instantiated = "[UIManager]: " + name + " => instantiated at ";
        const std::string registered = "[UIManager]: " + name + " => registered at ";
        const std::string frame = " -> frame = " + std::to_string(creationFrame + offset);
        auto first = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(instantiated, 0) == 0; });
        auto second = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(registered, 0) == 0; });
        ASSERT_NE(first, lines.end()) << name;
        ASSERT_NE(second, lines.end()) << name;
        EXPECT_LT(first, second) << name << ": instantiation is written first";
        EXPECT_TRUE(first->ends_with(frame)) << *first;
        EXPECT_TRUE(second->ends_with(frame)) << *second;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, UIManagerBatches,
    ::testing::Values(
        BatchCase{"TwoAtStartUpOneLater",
                  {{[] { return EntityTemplate<WindowA>(); }, true},
                   {[] { return EntityTemplate<PanelQ>(); }, false},
                   {[] { return EntityTemplate<PanelP>(); }, true}},
                  {{"WindowA", 0}, {"PanelP", 0}, {"PanelQ", 1}},
                  true},
        BatchCase{"NoneAtStartUp",
                  {{[] { return EntityTemplate<WindowA>(); }, false}, {[] { return EntityTemplate<PanelP>(); }, false}},
                  {{"WindowA", 0}, {"PanelP", 1}},
                  true},
        BatchCase{"EntriesWithoutTemplateAreSkipped",
                  {{[] { return TemplatePtr(); }, true},
                   {[] { return TemplatePtr(); }, false},
                   {[] { return EntityTemplate<WindowA>(); }, false}},
                  {{"WindowA", 0}},
                  true},
        BatchCase{"LogOff",
                  {{[] { return EntityTemplate<WindowA>(); }, true}, {[] { return EntityTemplate<PanelP>(); }, false}},
                  {{"WindowA", 0}, {"PanelP", 1}},
                  false}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.Name); });

using UIManagerCreation = UIFixture;

TEST_F(UIManagerCreation, BuildsTheContainersInDrawingOrderAndSortsEachEntityByItsKind) {
    UIManager* manager = CreateUI(Config({{EntityTemplate<PlainPanel>(), true},
                                          {EntityTemplate<PopUp>(), true},
                                          {EntityTemplate<SelfPanel>(), true},
                                          {EntityTemplate<PanelP>(), true},
                                          {EntityTemplate<WindowA>(), true}}));
    Engine::Transform& root = manager->GetTransform();
    std::vector<std::string> names;
    for (int i = 0; i < root.ChildCount(); ++i) {
        Engine::GameObject& child = root.GetChild(i).GetGameObject();
        names.push_back(child.Name());
        EXPECT_EQ(child.Layer(), 5) << child.Name();
        auto* rect = child.GetComponent<Engine::UI::RectTransform>();
        ASSERT_NE(rect, nullptr) << child.Name();
        EXPECT_EQ(rect->AnchorMin(), Engine::Vector2(0, 0));
        EXPECT_EQ(rect->AnchorMax(), Engine::Vector2(1, 1));
        EXPECT_EQ(rect->OffsetMin(), Engine::Vector2(0, 0));
        EXPECT_EQ(rect->OffsetMax(), Engine::Vector2(0, 0));
    }
    EXPECT_THAT(names, ElementsAre("DefaultParent", "Windows", "WindowDependentPanels", "SelfDependentPanels", "PopUpPanels",
                                   "FadeImage"));

    const std::pair<UIEntity*, const char*> placements[] = {{manager->ResolveUIEntity<PlainPanel>(), "DefaultParent"},
                                                           {manager->ResolveUIEntity<PopUp>(), "PopUpPanels"},
                                                           {manager->ResolveUIEntity<SelfPanel>(), "SelfDependentPanels"},
                                                           {manager->ResolveUIEntity<PanelP>(), "WindowDependentPanels"},
                                                           {manager->ResolveUIEntity<WindowA>(), "Windows"}};
    for (const auto& [entity, container] : placements) {
        ASSERT_NE(entity, nullptr) << container;
        EXPECT_EQ(entity->GetTransform().Parent()->GetGameObject().Name(), container);
    }
    EXPECT_EQ(manager->MainCanvas(), manager->GetComponent<Engine::UI::Canvas>());
    EXPECT_EQ(manager->MainCanvasScaler(), manager->GetComponent<Engine::UI::CanvasScaler>());
}

TEST_F(UIManagerCreation, RegistersItselfAtOnceWithoutWaitingForItsEntitiesAndStaysOutOfTheCatalogue) {
    UIManager* manager = CreateUI(Config({{EntityTemplate<WindowA>([](WindowA& w) { w.CreationSeconds = 1.0; }), true}}));
    EXPECT_EQ(Managers::Resolve<UIManager>(), manager);
    EXPECT_EQ(manager->ResolveUIEntity<WindowA>(), nullptr) << "still in its OnCreation";
    EXPECT_THAT(ManagersContainer::Instance()->CatalogedManagersTypes(), IsEmpty());
    AdvanceSeconds(1.1);
    EXPECT_NE(manager->ResolveUIEntity<WindowA>(), nullptr);
}

TEST_F(UIManagerCreation, ADisabledManagerIsUnregisteredAndOnceEnabledAgainNoLongerRegistersNewEntities) {
    UIManager* manager = CreateUI(Config({{EntityTemplate<WindowA>(), true}, {EntityTemplate<PanelP>(), false}}));
    manager->SetEnabled(false);
    EXPECT_EQ(Managers::Resolve<UIManager>(), nullptr);
    manager->SetEnabled(true);
    EXPECT_EQ(Managers::Resolve<UIManager>(), manager);
    StepFrames(2);
    EXPECT_EQ(Container(*manager, "WindowDependentPanels").ChildCount(), 1) << "the later batch is still made";
    EXPECT_EQ(g_creationFrame.count("PanelP"), 0u) << "but its hand-over to registration ended with the disable";
    EXPECT_EQ(manager->ResolveUIEntity<PanelP>(), nullptr);
    EXPECT_NE(manager->ResolveUIEntity<WindowA>(), nullptr);
}

struct DuplicateCase {
    const char* Name;
    bool SecondAtStartUp;
    double CreationSeconds;
};

class UIManagerDuplicates : public UIFixture, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(UIManagerDuplicates, TheSecondEntityOfATypeIsDestroyedWithAnErrorAndTheFirstStaysRegistered) {
    const DuplicateCase& row = GetParam();
    auto slow = [&row](WindowA& window) { window.CreationSeconds = row.CreationSeconds; };
    UIManager* manager = CreateUI(Config({{EntityTemplate<WindowA>(slow), true}, {EntityTemplate<WindowA>(slow), row.SecondAtStartUp}}));
    Engine::Transform& windows = Container(*manager, "Windows");
    ASSERT_GE(windows.ChildCount(), 1);
    UIEntity* first = windows.GetChild(0).GetGameObject().GetComponent<UIEntity>();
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
    UIManager* manager = CreateUI(
        Config({{EntityTemplate<WindowA>(), false}, {EntityTemplate<PanelP>(), false}, {EntityTemplate<PanelQ>(), false}}));
    EXPECT_NE(manager->ResolveUIEntity<WindowA>(), nullptr);
    EXPECT_EQ(manager->ResolveUIEntity<UIWindow>(), nullptr) << "a base class is not a key";
    EXPECT_EQ(manager->ResolveUIEntity<UIEntity>(), nullptr);

    Async::Task<WindowA*> now = manager->ResolveUIEntityAsync<WindowA>();
    ASSERT_TRUE(now.IsCompleted());
    EXPECT_EQ(now.Result(), manager->ResolveUIEntity<WindowA>());

    Async::Task<PanelQ*> twoFramesLater = manager->ResolveUIEntityAsync<PanelQ>();
    Async::Task<WindowB*> never = manager->ResolveUIEntityAsync<WindowB>(2.0f);
    StepFrames(1);
    EXPECT_FALSE(twoFramesLater.IsCompleted());
    StepFrames(1);
    ASSERT_TRUE(twoFramesLater.IsCompleted());
    EXPECT_NE(twoFramesLater.Result(), nullptr);
    EXPECT_EQ(twoFramesLater.Result(), manager->ResolveUIEntity<PanelQ>());

    AdvanceSeconds(1.8);
    EXPECT_FALSE(never.IsCompleted());
    AdvanceSeconds(0.2);
    ASSERT_TRUE(never.IsCompleted());
    EXPECT_EQ(never.Result(), nullptr);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "[UIManager]: Awaiting for UI Entity (UITest.WindowB) registration timed out!"),
              1);
}

TEST_F(UIManagerCreation, WithoutConfigurationItLogsTwoErrorsAndRemovesItself) {
    UIManager* manager = CreateUI(nullptr);
    Engine::GameObject& root = manager->GetGameObject();
    EXPECT_THAT(Log().EntriesAt(Engine::LogLevel::Error),
                ElementsAre(::testing::Field(&Engine::LogCapture::Entry::Text, "[UIManager]: UIConfig should be stated!"),
                            ::testing::Field(&Engine::LogCapture::Entry::Text, "[UIManager]: Self destructed.")));
    EXPECT_EQ(Managers::Resolve<UIManager>(), nullptr);
    StepFrames(1);
    EXPECT_EQ(root.GetComponent<UIManager>(), nullptr);
    EXPECT_EQ(root.GetTransform().ChildCount(), 0) << "no hierarchy was built";
}

TEST_F(UIManagerCreation, AnEntryWhoseTemplateCarriesNoEntityIsSkippedWithAnErrorAndTheOthersStillLoad) {
    UIManager* manager = CreateUI(Config({{NoEntityTemplate(), true}, {EntityTemplate<WindowA>(), true}}));
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "[UIManager]: Couldn't create ui entity from JustAnImage -> Its root carries "
                                                   "no UIEntity."),
              1);
    EXPECT_NE(manager->ResolveUIEntity<WindowA>(), nullptr);
    StepFrames(1);
    EXPECT_EQ(Container(*manager, "DefaultParent").ChildCount(), 0) << "the instance is not kept";
}

// Every waiter for an entity hears of its registration, whatever else is registered meanwhile.
namespace {

// Waits in its OnCreation for WindowA through the facade, as the game's screens wait for what they
// need; so it is registered from within WindowA's announcement.
class FollowsWindowA : public UIWindow {
public:
    Async::Task<void> OnCreation() override { co_await Ferrokit::Core::UI::UIM::ResolveUIEntityAsync<WindowA>(); }
};

struct EntityAnnouncementCase {
    const char* Name;
    bool WithFollower;     // FollowsWindowA is created at start-up too, and waits before the test does
    bool ReEnabledManager; // the UI manager is disabled before the waits start and enabled again after
    friend void PrintTo(const EntityAnnouncementCase& row, std::ostream* os) { *os << row.Name; }
};

class UIManagerAnnouncements : public UIFixture, public ::testing::WithParamInterface<EntityAnnouncementCase> {};

} // namespace

TEST_P(UIManagerAnnouncements, EveryWaiterHearsOfItsEntityAndOpeningByTypeOpensIt) {
    const EntityAnnouncementCase& row = GetParam();
    std::vector<std::pair<TemplatePtr, bool>> entries{
        {EntityTemplate<WindowA>([](WindowA& w) { w.CreationSeconds = 1.0; }), true}};
    if (row.WithFollower) entries.emplace_back(EntityTemplate<FollowsWindowA>(), true);
    UIManager* manager = CreateUI(Config(entries));
    if (row.ReEnabledManager) manager->SetEnabled(false);
    Async::Task<WindowA*> throughTheFacade = Ferrokit::Core::UI::UIM::ResolveUIEntityAsync<WindowA>(5.0f);
    Async::Task<WindowA*> first = manager->ResolveUIEntityAsync<WindowA>(5.0f);
    Async::Task<WindowA*> second = manager->ResolveUIEntityAsync<WindowA>(5.0f);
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
