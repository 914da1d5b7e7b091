/*
 * Covers what creating a UIManager leaves behind: its hierarchy of containers, its entry in the
 * registry and the entities from its configuration. Good configurations are checked for order and
 * placement, while a missing configuration or a template without an entity must end in exact error
 * texts. Several checks depend on when they are made, since registration, the later batch and
 * removals fall in different moments of the creation.
 */
#include "UIFixture.h"

#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Core/UI/UIM.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace UITest;
using Ferrokit::Core::ManagersCore::Managers;
using Ferrokit::Core::ManagersCore::ManagersContainer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Its root carries an Image but no UIEntity. The name given here comes back in the expected error
// text.
TemplatePtr NoEntityTemplate() {
    return std::make_shared<Engine::CodeTemplate>("JustAnImage",
                                                  [](Engine::GameObject& root) { root.AddComponent<Engine::UI::Image>(); });
}

} // namespace

using UIManagerCreation = UIFixture;

TEST_F(UIManagerCreation, BuildsTheContainersInDrawingOrderAndSortsEachEntityByItsKind) {
    // The entries are listed in a different order from the containers, so the child order checked
    // below cannot come from the configuration.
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
        // Anchors at (0, 0) and (1, 1) with zero offsets stretch a container over its whole
        // parent, whatever the size.
        EXPECT_EQ(rect->AnchorMin(), Engine::Vector2(0, 0));
        EXPECT_EQ(rect->AnchorMax(), Engine::Vector2(1, 1));
        EXPECT_EQ(rect->OffsetMin(), Engine::Vector2(0, 0));
        EXPECT_EQ(rect->OffsetMax(), Engine::Vector2(0, 0));
    }
    // The order counts as well as the names: pop-ups come after the other panels, and the fade
    // comes last so that it can cover everything before it.
    EXPECT_THAT(names, ElementsAre("DefaultParent", "Windows", "WindowDependentPanels", "SelfDependentPanels", "PopUpPanels",
                                   "FadeImage"));

    const std::pair<UIEntity*, const char*> placements[] = {{manager->ResolveUIEntity<PlainPanel>(), "DefaultParent"},
                                                           {manager->ResolveUIEntity<PopUp>(), "PopUpPanels"},
                                                           {manager->ResolveUIEntity<SelfPanel>(), "SelfDependentPanels"},
                                                           {manager->ResolveUIEntity<PanelP>(), "WindowDependentPanels"},
                                                           {manager->ResolveUIEntity<WindowA>(), "Windows"}};
    for (const auto& [entity, container] : placements) {
        // Stops before the dereference below if an entity was not registered during CreateUI.
        ASSERT_NE(entity, nullptr) << container;
        EXPECT_EQ(entity->GetTransform().Parent()->GetGameObject().Name(), container);
    }
    EXPECT_EQ(manager->MainCanvas(), manager->GetComponent<Engine::UI::Canvas>());
    EXPECT_EQ(manager->MainCanvasScaler(), manager->GetComponent<Engine::UI::CanvasScaler>());
}

TEST_F(UIManagerCreation, RegistersItselfAtOnceWithoutWaitingForItsEntitiesAndStaysOutOfTheCatalogue) {
    UIManager* manager = CreateUI(Config({{EntityTemplate<WindowA>([](WindowA& w) { w.CreationSeconds = 1.0; }), true}}));
    // Holds although WindowA still has a second of OnCreation ahead, so code resolving the manager
    // must not conclude that its entities are ready.
    EXPECT_EQ(Managers::Resolve<UIManager>(), manager);
    EXPECT_EQ(manager->ResolveUIEntity<WindowA>(), nullptr) << "still in its OnCreation";
    // The manager can be resolved and yet is not listed in the catalogue; the two are separate.
    EXPECT_THAT(ManagersContainer::Instance()->CatalogedManagersTypes(), IsEmpty());
    AdvanceSeconds(1.1);
    EXPECT_NE(manager->ResolveUIEntity<WindowA>(), nullptr);
}

TEST_F(UIManagerCreation, ADisabledManagerIsUnregisteredAndOnceEnabledAgainNoLongerRegistersNewEntities) {
    // WindowA is registered inside CreateUI, while PanelP is due one frame later. The disable
    // below falls between the two.
    UIManager* manager = CreateUI(Config({{EntityTemplate<WindowA>(), true}, {EntityTemplate<PanelP>(), false}}));
    manager->SetEnabled(false);
    EXPECT_EQ(Managers::Resolve<UIManager>(), nullptr);
    manager->SetEnabled(true);
    EXPECT_EQ(Managers::Resolve<UIManager>(), manager);
    // One frame would do for PanelP; the second shows that its registration is not merely late.
    StepFrames(2);
    EXPECT_EQ(Container(*manager, "WindowDependentPanels").ChildCount(), 1) << "the later batch is still made";
    // The instance already sits in its container, so being instantiated alone does not put a name
    // into this record.
    EXPECT_EQ(g_creationFrame.count("PanelP"), 0u) << "but its hand-over to registration ended with the disable";
    EXPECT_EQ(manager->ResolveUIEntity<PanelP>(), nullptr);
    EXPECT_NE(manager->ResolveUIEntity<WindowA>(), nullptr);
}

TEST_F(UIManagerCreation, WithoutConfigurationItLogsTwoErrorsAndRemovesItself) {
    UIManager* manager = CreateUI(nullptr);
    // Taken now, because the manager component is gone after the next frame and must not be used
    // to reach its object then.
    Engine::GameObject& root = manager->GetGameObject();
    EXPECT_THAT(Log().EntriesAt(Engine::LogLevel::Error),
                ElementsAre(::testing::Field(&Engine::LogCapture::Entry::Text, "[UIManager]: UIConfig should be stated!"),
                            ::testing::Field(&Engine::LogCapture::Entry::Text, "[UIManager]: Self destructed.")));
    // Checked before any frame has passed: the manager is out of the registry even before its
    // component is removed.
    EXPECT_EQ(Managers::Resolve<UIManager>(), nullptr);
    StepFrames(1);
    EXPECT_EQ(root.GetComponent<UIManager>(), nullptr);
    EXPECT_EQ(root.GetTransform().ChildCount(), 0) << "no hierarchy was built";
}

TEST_F(UIManagerCreation, AnEntryWhoseTemplateCarriesNoEntityIsSkippedWithAnErrorAndTheOthersStillLoad) {
    // The faulty entry comes first, so WindowA can only load if the manager carries on after the
    // error.
    UIManager* manager = CreateUI(Config({{NoEntityTemplate(), true}, {EntityTemplate<WindowA>(), true}}));
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "[UIManager]: Couldn't create ui entity from JustAnImage -> Its root carries "
                                                   "no UIEntity."),
              1);
    EXPECT_NE(manager->ResolveUIEntity<WindowA>(), nullptr);
    // The rejected instance is destroyed, and the child count is read a frame later, when it has
    // left the hierarchy.
    StepFrames(1);
    EXPECT_EQ(Container(*manager, "DefaultParent").ChildCount(), 0) << "the instance is not kept";
}
