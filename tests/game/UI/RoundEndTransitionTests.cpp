/*
 * Follows the round-end window from its sliding entrance to the return to the main menu. The
 * fixture builds the round-end window, the main window and the money panel from code templates,
 * together with the operation that opens the menu. The coins effect is separate: a test that wants
 * it calls CreateCoinsEffect before it opens the window. Pressing continue then leads to the menu
 * at once, or, after a win with the effect present, by way of a flight of coins to the money icon.
 * The reward itself is paid at the press, so the flight only delays the change of window.
 */
#include "engine/Screen.h"
#include "engine/rendering/ParticleSystem.h"
#include "framework/Core/OperationsCore/Operations.h"
#include "framework/Core/UI/UIM.h"
#include "game/AppCore/AppParameters.h"
#include "game/AppOperations/OpenMainMenuOperation.h"
#include "game/UI/UICoinsFlight.h"
#include "game/UI/UIPMoneyIndicator.h"
#include "game/UI/UIWMain.h"
#include "game/UI/UIWRoundEnd.h"
#include "game/UI/ScreensScene.h"
#include "viewkit/HyperCasual/UIManager.h"
#include "viewkit/UIBaseParticles.h"
#include "viewkit/UIPanelView.h"
#include "viewkit/UIParticleImages.h"
#include "viewkit/UIVerticalMovementInDifferentDirections.h"

namespace {

using Corvane::Tessaroid::UI::UICoinsFlight;
using Corvane::Tessaroid::UI::UIPMoneyIndicator;
using Corvane::Tessaroid::UI::UIWMain;
using Corvane::Tessaroid::UI::UIWRoundEnd;
using Ferrokit::Core::UI::UIM;
using Testing::SerializedField;
namespace FUI = Corvane::FrameworkUI;

// Adds a named child with a rectangle. By default it fills its parent, and position and size are
// then ignored; pass false as the last argument to have them used.
Engine::UI::RectTransform* Element(const std::string& name, Engine::GameObject& parent, Engine::Vector2 position = {0, 0},
                                   Engine::Vector2 size = {0, 0}, bool stretch = true) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent.GetTransform());
    auto* rect = object->AddComponent<Engine::UI::RectTransform>();
    if (stretch) rect->StretchToParent();
    else {
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
    }
    return rect;
}

// The round-end window as its template lays it out (the card slides in from above, the continue
// button from below, through the view kit's transition), the money indicator with its coin, and
// the view kit's coins effect under its manager.
class RoundEndTransition : public ScreensTesting::ScreensScene {
protected:
    // The templates come first, then the operations, then the UI root that creates the windows.
    // The pointers are resolved last, after a few frames, and a missing window or transition stops
    // the test here rather than in a later null access.
    void SetUp() override {
        ScreensScene::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        auto money = std::make_shared<Engine::CodeTemplate>("UIPMoneyIndicator", [](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>()->StretchToParent();
            root.AddComponent<Engine::UI::CanvasGroup>();
            auto* coin = Element("Coin", root, {400, 900}, {70, 70}, false);
            auto* panel = root.AddComponent<UIPMoneyIndicator>();
            SerializedField<Engine::Ref<Engine::UI::RectTransform>>(*panel, "_coinIcon") = coin;
        });
        // The lambda holds its own copy of the money template's pointer, so the template lives as
        // long as this one. The main window's template does the same, and both name the same money
        // panel.
        auto roundEnd = std::make_shared<Engine::CodeTemplate>("UIWRoundEnd", [money](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>()->StretchToParent();
            root.AddComponent<Engine::UI::CanvasGroup>();
            auto* dim = Element("Dim", root);
            auto* dimGroup = dim->GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
            auto* content = Element("Content", root);
            // Top has to be the first child of Content, because SetUp finds the card as child 0 of
            // the transition's object.
            auto* top = Element("Top", content->GetGameObject());
            auto* bottom = Element("Bottom", content->GetGameObject());
            auto* win = Element("Win", top->GetGameObject());
            auto* reward = Element("Coin", win->GetGameObject(), {-200, 0}, {96, 96}, false);
            auto* lose = Element("Lose", top->GetGameObject());
            auto* next = Element("Continue", bottom->GetGameObject(), {0, -500}, {600, 200}, false);
            auto* button = next->GetGameObject().AddComponent<Engine::UI::Button>();
            content->GetGameObject().AddComponent<FUI::UIPanelView>();
            auto* transition = content->GetGameObject().AddComponent<FUI::UIVerticalMovementInDifferentDirections>();
            // The transition moves the two halves apart from each other and has the dimmed
            // backdrop as its background, which is why Dim is a sibling of Content and not inside
            // it.
            SerializedField<Engine::Ref<Engine::UI::CanvasGroup>>(*transition, "background") = dimGroup;
            SerializedField<Engine::Ref<Engine::UI::RectTransform>>(*transition, "topContent") = top;
            SerializedField<Engine::Ref<Engine::UI::RectTransform>>(*transition, "bottomContent") = bottom;
            auto* window = root.AddComponent<UIWRoundEnd>();
            SerializedField<Engine::Ref<Engine::GameObject>>(*window, "_winVariant") = &win->GetGameObject();
            SerializedField<Engine::Ref<Engine::GameObject>>(*window, "_loseVariant") = &lose->GetGameObject();
            SerializedField<Engine::Ref<Engine::UI::Button>>(*window, "_continueButton") = button;
            SerializedField<Engine::Ref<Engine::UI::RectTransform>>(*window, "_rewardCoin") = reward;
            SerializedField<std::vector<std::shared_ptr<Engine::Template>>>(*window, "_accompanyingPanels") = {money};
        });
        auto main = std::make_shared<Engine::CodeTemplate>("UIWMain", [money](Engine::GameObject& root) {
            root.AddComponent<Engine::UI::RectTransform>()->StretchToParent();
            root.AddComponent<Engine::UI::CanvasGroup>();
            auto* window = root.AddComponent<UIWMain>();
            SerializedField<std::vector<std::shared_ptr<Engine::Template>>>(*window, "_accompanyingPanels") = {money};
        });
        Engine::GameObject::Create("AppParameters")->AddComponent<Corvane::Tessaroid::AppCore::AppParameters>(false);
        Engine::GameObject* operations = Engine::GameObject::Create("Operations");
        // Kept inactive while the components are added, so they wake together and the menu
        // operation is already on the object when Operations starts.
        operations->SetActive(false);
        operations->AddComponent<Corvane::Tessaroid::AppOperations::OpenMainMenuOperation>();
        operations->AddComponent<Ferrokit::Core::OperationsCore::Operations>();
        operations->SetActive(true);
        CreateUIRoot({{money, true}, {roundEnd, false}, {main, false}});
        StepFrames(4);
        UIM::FadeOut(0.0f).Forget();
        Window = UIM::ResolveUIEntity<UIWRoundEnd>();
        Money = UIM::ResolveUIEntity<UIPMoneyIndicator>();
        ASSERT_TRUE(Window && Money);
        ASSERT_NE(Window->ViewTransition(), nullptr);
        // The transition sits on Content, whose first child is Top, the card that slides in from
        // above.
        Top = Window->ViewTransition()->GetComponent<Engine::UI::RectTransform>()->GetTransform().GetChild(0).GetGameObject().GetComponent<Engine::UI::RectTransform>();
    }

    // The view kit's manager with its particles and, on its effects canvas, the coins.
    void CreateCoinsEffect() {
        Engine::GameObject* kit = Engine::GameObject::Create("ViewKit");
        // The whole kit is inactive until the end, so the flight wakes with its particle system
        // already assigned and the manager and particles wake along with it.
        kit->SetActive(false);
        kit->AddComponent<FUI::HyperCasual::UIManager>();
        kit->AddComponent<FUI::UIBaseParticles>();
        Engine::GameObject* effects = &Element("EffectsCanvas", *kit)->GetGameObject();
        effects->AddComponent<Engine::UI::Canvas>();
        effects->AddComponent<Engine::UI::CanvasScaler>();
        Engine::GameObject* coins = &Element("Coins", *effects)->GetGameObject();
        System = coins->AddComponent<Engine::ParticleSystem>();
        coins->AddComponent<FUI::UIParticleImages>();
        // The coins start switched off; the win test checks that a flight turns them on and that
        // landing turns them off again.
        coins->SetActive(false);
        Flight = effects->AddComponent<UICoinsFlight>();
        SerializedField<Engine::Ref<Engine::ParticleSystem>>(*Flight, "_particles") = System;
        kit->SetActive(true);
    }

    // Steps a single frame, so a test can still catch the entrance near its start. Tests that need
    // the window at rest advance the time themselves.
    void Open(bool victory) {
        Window->Open(victory).Forget();
        StepFrames(1);
    }

    // SetUp fills the first three. Flight and System stay null until CreateCoinsEffect has run.
    UIWRoundEnd* Window = nullptr;
    UIPMoneyIndicator* Money = nullptr;
    Engine::UI::RectTransform* Top = nullptr;
    UICoinsFlight* Flight = nullptr;
    Engine::ParticleSystem* System = nullptr;
};

// The first pass shows a win and the second a loss, on the same window object. The second pass
// matters most: a transition that played only once, or kept its end position, would pass the first
// and fail here.
TEST_F(RoundEndTransition, EveryShowingPlaysTheShowOfTheViewTransitionAmongTheWindowsDescendants) {
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        Open(showing == 1);
        auto* transition = Window->ViewTransition();
        EXPECT_TRUE(transition->IsActiveShowingAnim());
        // It started from its initial show state: the card high above, now on its way down.
        EXPECT_GT(Top->AnchoredPosition().y, 1000.0f);
        // After 0.7 seconds the slide must be over and the card back at its resting height of 0.
        AdvanceSeconds(0.7);
        EXPECT_FALSE(transition->IsActiveShowingAnim());
        EXPECT_NEAR(Top->AnchoredPosition().y, 0.0f, 1e-3f);
        // Back to the menu, so that the next pass opens the window afresh. There is no coins
        // effect in this test, so three frames are enough.
        Window->ContinueButton()->Press();
        StepFrames(3);
        auto* manager = Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>();
        ASSERT_EQ(manager->CurrentWindow().Value().Get(), UIM::ResolveUIEntity<UIWMain>());
    }
}

// The money starts at 100 and a win pays 500, so 600 is expected right after the press and again
// at the end. If the second press paid too it would be 1100, and if landing paid as well the last
// check would fail.
TEST_F(RoundEndTransition, ContinuingAfterAWinFliesTheRewardAsCoinsToTheMoneyAndTheMenuOpensOnceTheyLand) {
    CreateCoinsEffect();
    Round.Data->Money.SetValue(100);
    Open(true);
    // Lets the entrance finish before continue is pressed.
    AdvanceSeconds(1.0);
    auto* manager = Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>();
    Window->ContinueButton()->Press();
    Window->ContinueButton()->Press(); // a second press while the coins fly belongs to the first
    EXPECT_EQ(Round.Data->Money.Value(), 600);
    EXPECT_TRUE(Flight->IsFlying());
    EXPECT_TRUE(System->GetGameObject().ActiveSelf());
    EXPECT_EQ(System->Particles().size(), static_cast<size_t>(Flight->Count()));
    auto* images = System->GetComponent<FUI::UIParticleImages>();
    // The particles exist at once, but their images are checked only after two frames.
    StepFrames(2);
    EXPECT_EQ(images->ShownImages().size(), static_cast<size_t>(Flight->Count()));
    EXPECT_EQ(manager->CurrentWindow().Value().Get(), Window); // still up while the coins fly
    AdvanceSeconds(1.0);
    EXPECT_FALSE(Flight->IsFlying());
    EXPECT_FALSE(System->GetGameObject().ActiveSelf());
    // The coins must end at the middle of the money icon's screen rectangle, its corner plus half
    // its size. The particles can still be read after the object is switched off, so the landing
    // points are checked then.
    const Engine::Rect target = Money->CoinIcon()->ScreenRect();
    for (const auto& coin : System->Particles()) {
        EXPECT_NEAR(coin.Position.x, target.X + target.Width * 0.5f, 1e-3f);
        EXPECT_NEAR(coin.Position.y, target.Y + target.Height * 0.5f, 1e-3f);
    }
    EXPECT_EQ(manager->CurrentWindow().Value().Get(), UIM::ResolveUIEntity<UIWMain>());
    EXPECT_EQ(Round.Data->Money.Value(), 600);
}

// The two passes cover the two reasons for no flight: a loss although the effect exists, and a win
// where it does not. In both, the menu must be the current window two frames after the press.
TEST_F(RoundEndTransition, ALostRoundOrAGameWithoutTheCoinsEffectGoesStraightBackToTheMenu) {
    for (bool withEffect : {true, false}) {
        SCOPED_TRACE(withEffect);
        if (withEffect) CreateCoinsEffect();
        Open(!withEffect); // with the effect: a loss, without: a win
        AdvanceSeconds(1.0);
        Window->ContinueButton()->Press();
        StepFrames(2);
        if (withEffect) {
            EXPECT_FALSE(Flight->IsFlying());
        }
        auto* manager = Ferrokit::Core::ManagersCore::Managers::Resolve<Ferrokit::Core::UI::Manager::UIManager>();
        EXPECT_EQ(manager->CurrentWindow().Value().Get(), UIM::ResolveUIEntity<UIWMain>());
        // The flight sits on the effects canvas, whose parent is the kit, so this removes the
        // whole kit and leaves the second pass without an effect. Flight and System are not to be
        // used after this, which is why the check above runs in the first pass only.
        if (withEffect) Engine::Object::Destroy(&Flight->GetGameObject().GetTransform().Parent()->GetGameObject());
        StepFrames(1);
    }
}

} // namespace
