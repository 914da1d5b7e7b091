/*
 * Checks what the player reads on the round-end window and on the level indicator beside it, and
 * what a win adds to the money. CreateScreens builds both from code templates, along with a bare
 * main window and the operation that continue leads to. Each test sets the saved level before it
 * creates the screens, then opens the round-end window and reads the labels by object name. The
 * saved level counts finished levels, so the same number stands for a different level on screen
 * after a win than after a loss.
 */
#include "framework/Core/OperationsCore/Operations.h"
#include "framework/Core/UI/UIM.h"
#include "framework/Core/UI/UIWindow.h"
#include "game/AppCore/AppParameters.h"
#include "game/AppOperations/OpenMainMenuOperation.h"
#include "game/UI/UIPLevelIndicator.h"
#include "game/UI/UIWMain.h"
#include "game/UI/UIWRoundEnd.h"
#include "game/UI/ScreensScene.h"

namespace {

using Testing::SerializedField;

using Corvane::Tessaroid::UI::UIPLevelIndicator;
using Corvane::Tessaroid::UI::UIWRoundEnd;
using Ferrokit::Core::UI::UIM;

// The round-end window with its two variants and its continue button, accompanied by the level
// indicator, as the UI manager creates them from their templates.
class RoundScreensTest : public ScreensTesting::ScreensScene {
protected:
    // Called by each test rather than from SetUp, because the first test restarts the engine for
    // every case and has to build the screens again each time.
    void CreateScreens() {
        auto indicator = std::make_shared<Engine::CodeTemplate>("UIPLevelIndicator", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<Engine::UI::CanvasGroup>();
            auto* label = Label(root, "Level");
            auto* panel = root.AddComponent<UIPLevelIndicator>();
            SerializedField<Engine::Ref<Engine::UI::TextLabel>>(*panel, "_currentLevelText") = label;
        });
        auto roundEnd = std::make_shared<Engine::CodeTemplate>("UIWRoundEnd", [indicator](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<Engine::UI::CanvasGroup>();
            Engine::GameObject* win = Engine::GameObject::Create("Win", &root.GetTransform());
            Engine::GameObject* lose = Engine::GameObject::Create("Lose", &root.GetTransform());
            Engine::GameObject* next = Engine::GameObject::Create("Continue", &root.GetTransform());
            next->AddComponent<Engine::UI::RectTransform>();
            auto* button = next->AddComponent<Engine::UI::Button>();
            auto* window = root.AddComponent<UIWRoundEnd>();
            SerializedField<Engine::Ref<Engine::GameObject>>(*window, "_winVariant") = win;
            SerializedField<Engine::Ref<Engine::GameObject>>(*window, "_loseVariant") = lose;
            // The texts start as "editor", so a label that the window never writes can be told
            // from one it fills in.
            SerializedField<Engine::Ref<Engine::UI::TextLabel>>(*window, "_winLevelText") = Label(*win, "WinLevel", "editor");
            SerializedField<Engine::Ref<Engine::UI::TextLabel>>(*window, "_winRewardText") = Label(*win, "Reward", "editor");
            SerializedField<Engine::Ref<Engine::UI::TextLabel>>(*window, "_loseLevelText") = Label(*lose, "LoseLevel", "editor");
            SerializedField<Engine::Ref<Engine::UI::Button>>(*window, "_continueButton") = button;
            SerializedField<std::vector<std::shared_ptr<Engine::Template>>>(*window, "_accompanyingPanels") = {indicator};
        });
        // Continue goes back to a bare main window; no level waits behind the menu here.
        auto main = std::make_shared<Engine::CodeTemplate>("UIWMain", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>();
            root.AddComponent<Engine::UI::CanvasGroup>();
            root.AddComponent<Corvane::Tessaroid::UI::UIWMain>();
        });
        Engine::GameObject::Create("AppParameters")->AddComponent<Corvane::Tessaroid::AppCore::AppParameters>(false);
        Engine::GameObject* operations = Engine::GameObject::Create("Operations");
        // The object is switched on only when both components are attached, so the menu operation
        // is there when Operations wakes.
        operations->SetActive(false);
        operations->AddComponent<Corvane::Tessaroid::AppOperations::OpenMainMenuOperation>();
        operations->AddComponent<Ferrokit::Core::OperationsCore::Operations>();
        operations->SetActive(true);
        // The window and the indicator can be resolved only once the root has created them, hence
        // the frames before the lookup.
        Manager = CreateUIRoot({{roundEnd, true}, {indicator, true}, {main, true}});
        StepFrames(3);
        Window = UIM::ResolveUIEntity<UIWRoundEnd>();
        Indicator = UIM::ResolveUIEntity<UIPLevelIndicator>();
        ASSERT_TRUE(Window && Indicator);
    }

    void Open(bool victory) {
        Window->Open(victory).Forget();
        StepFrames(3);
    }

    // Looks through inactive objects too, since the tests also read the label of the variant that
    // is hidden. An unknown name fails the test and gives an empty text, so the run goes on to its
    // other checks.
    std::string Text(Engine::Component& owner, const std::string& object) {
        for (auto* label : owner.GetComponentsInChildren<Engine::UI::TextLabel>(true))
            if (label->GetGameObject().Name() == object) return label->Text();
        ADD_FAILURE() << "no label " << object;
        return {};
    }
    // Gives null when no child has that name; the callers use the result unchecked, so a renamed
    // variant in the template must be renamed in the test as well.
    Engine::GameObject* Child(const std::string& name) {
        for (auto* transform : Window->GetComponentsInChildren<Engine::Transform>(true))
            if (transform->GetGameObject().Name() == name) return &transform->GetGameObject();
        return nullptr;
    }

    // These belong to the engine that is running and go stale when it stops; CreateScreens sets
    // them again.
    Ferrokit::Core::UI::Manager::UIManager* Manager = nullptr;
    UIWRoundEnd* Window = nullptr;
    UIPLevelIndicator* Indicator = nullptr;
};

TEST_F(RoundScreensTest, RoundEndShowsTheLevelJustPlayedAndPaysTheRewardOfAWin) {
    struct Case {
        bool victory;
        // After a win the saved level is already the number of the level just played, so 7 reads
        // "LEVEL 7". After a loss it has not moved, so 6 has to be shown as 6 + 1, again "LEVEL
        // 7".
        int savedLevel; // as the round controller leaves it: raised after a win
        const char* levelText;
        int moneyAfterContinue;
    };
    // Wins and losses come in pairs with the same text, so a window that always added one, or
    // never did, would fail half of them. Starting from 1000, a win ends at 1500 and a loss stays
    // at 1000.
    for (const Case c : {Case{true, 1, "LEVEL 1", 1500}, Case{false, 0, "LEVEL 1", 1000}, Case{true, 7, "LEVEL 7", 1500},
                         Case{false, 6, "LEVEL 7", 1000}}) {
        SCOPED_TRACE(c.victory ? "win" : "lose");
        SCOPED_TRACE(c.savedLevel);
        // Every case gets a fresh engine, so no window, money or level carries over from the one
        // before. The game's types are registered again and Round is emptied before it is created
        // anew, as its old contents belong to the stopped engine.
        StopEngine();
        StartEngine();
        Corvane::Tessaroid::RegisterGameTypes();
        Round = {};
        ASSERT_NO_FATAL_FAILURE(Round.Create());
        Round.Data->Level.SetValue(c.savedLevel);
        Round.Data->Money.SetValue(1000);
        ASSERT_NO_FATAL_FAILURE(CreateScreens());
        Open(c.victory);
        ASSERT_EQ(Manager->CurrentWindow().Value().Get(), Window);

        EXPECT_EQ(Child("Win")->ActiveSelf(), c.victory);
        EXPECT_EQ(Child("Lose")->ActiveSelf(), !c.victory);
        // Both variants get the level text, including the one that is hidden.
        EXPECT_EQ(Text(*Window, "WinLevel"), c.levelText);
        EXPECT_EQ(Text(*Window, "LoseLevel"), c.levelText);
        // The reward is written for a win only; after a loss the label still holds the template's
        // "editor".
        EXPECT_EQ(Text(*Window, "Reward"), c.victory ? "+500" : "editor");

        // With no coins effect in this scene the menu follows within two frames, and the money is
        // compared after that.
        Window->ContinueButton()->Press();
        StepFrames(2);
        EXPECT_EQ(Round.Data->Money.Value(), c.moneyAfterContinue);
        EXPECT_EQ(Manager->CurrentWindow().Value().Get(), UIM::ResolveUIEntity<Corvane::Tessaroid::UI::UIWMain>());
    }
}

// The indicator shows the level to play next, the saved level plus one: 0 reads "LEVEL 1" and 4
// reads "LEVEL 5". It is shown by opening the round-end window, which it accompanies, and the
// change to 4 must reach it without opening anything again.
TEST_F(RoundScreensTest, LevelIndicatorFollowsTheSavedLevelWhileShown) {
    Round.Data->Level.SetValue(0);
    ASSERT_NO_FATAL_FAILURE(CreateScreens());
    Open(false);
    EXPECT_EQ(Text(*Indicator, "Level"), "LEVEL 1");
    Round.Data->Level.SetValue(4);
    StepFrames(1);
    EXPECT_EQ(Text(*Indicator, "Level"), "LEVEL 5");
}

} // namespace
