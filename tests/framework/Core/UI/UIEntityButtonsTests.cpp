#include "UIFixture.h"

#include <gtest/gtest.h>

using namespace UITest;

using UIEntityLifecycle = UIFixture;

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
