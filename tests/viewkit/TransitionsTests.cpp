/*
 * Checks the view transitions by showing and hiding a view and reading the animated positions,
 * scales and alphas as plain numbers. A test builds a view inside the Kit callback, attaches the
 * transition there, and hands Run a function that reads the values together with the three lists
 * it expects. Run drives the view through one show and one hide and also checks the order of its
 * events. Because the kit is inactive during the callback, references assigned there are in place
 * before the view and its transition wake.
 */
#include "ViewKitFixture.h"

#include "viewkit/UIPanelSimpleMoving.h"
#include "viewkit/UIPanelSimpleScaling.h"
#include "viewkit/UIPopupSimpleMoving.h"
#include "viewkit/UIVerticalMovementInDifferentDirections.h"
#include "viewkit/UIVerticalMovementInDifferentDirectionsWithFadingCenter.h"

#include <functional>

namespace {

using namespace ViewKitTesting;
using Testing::SerializedField;

// What one transition animates, read back as numbers: at the start of a show, once shown, and
// once hidden again.
struct Reading {
    std::vector<float> Values;
};

// A screen with one view carrying the transition under test, with the defaults of its table.
class Transitions : public ViewKitFixture {
protected:
    // Shows the view, checks the initial show state at once and the end show state once the
    // default time has passed, then hides it and checks the end hide state; the view's events come
    // in their order and the view ends inactive.
    void Run(FUI::UIBaseView& view, const std::function<std::vector<float>()>& read, const std::vector<float>& initial,
             const std::vector<float>& shown, const std::vector<float>& hidden) {
        // A fresh list for this run, so a view that was shown and hidden before may be passed in.
        // Its destructor drops the subscriptions when Run returns.
        ViewEvents events;
        events.Follow(view);
        view.Show();
        // Read with no frame in between: Show itself must put the view into its initial state, or
        // the shown layout could appear for a moment.
        Expect(read(), initial, "initial show state");
        // A little more than the default 0.6 s, so the end state is read after the animation has
        // finished.
        AdvanceSeconds(0.65);
        Expect(read(), shown, "end show state");
        view.Hide();
        AdvanceSeconds(0.65);
        Expect(read(), hidden, "end hide state");
        EXPECT_EQ(events.Lines, (std::vector<std::string>{"start show", "end show", "start hide", "end hide"}));
        EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    }
    static void Expect(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
        SCOPED_TRACE(what);
        // The sizes must agree before the loop indexes both lists. A mismatch leaves this function
        // alone; Run goes on to its next state.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "value " << i;
    }
    // Returns the group already on the object, if there is one, so that the transition and the
    // reading function work with the same component.
    static Engine::UI::CanvasGroup* Group(Engine::GameObject& object) {
        auto* group = object.GetComponent<Engine::UI::CanvasGroup>();
        return group ? group : object.AddComponent<Engine::UI::CanvasGroup>();
    }
};

TEST_F(Transitions, APopupSlidesItsContentBetweenItsTwoPositionsOverTheDim) {
    Engine::GameObject* popup = nullptr;
    Kit([&](Engine::GameObject& kit) {
        popup = Popup("Popup", *Screen("BonusGiftCanvas", kit));
        // Added in the callback, while the kit sleeps, so that the transition is already on the
        // popup when the view wakes and is initialised.
        popup->AddComponent<FUI::UIPopupSimpleMoving>();
    });
    auto* view = popup->GetComponent<FUI::UIPopupView>();
    auto read = [view] {
        // Popup gives these parts images but no groups. Both lookups are used without a null
        // check, so the groups must have been added by the time the kit has woken. The values are
        // the content's height, its alpha and the alpha of the dim, which stops at 0.6 when shown.
        return std::vector<float>{view->Content()->AnchoredPosition().y, view->Content()->GetComponent<Engine::UI::CanvasGroup>()->Alpha(),
                                  view->Background()->GetComponent<Engine::UI::CanvasGroup>()->Alpha()};
    };
    // Its defaults name (0, 1200) the shown position and (0, 0) the hidden one.
    Run(*view, read, {0.0f, 0.0f, 0.0f}, {1200.0f, 1.0f, 0.6f}, {0.0f, 0.0f, 0.0f});
}

TEST_F(Transitions, APanelSlidesItsContentDownFromAboveAndBackUp) {
    Engine::GameObject* panel = nullptr;
    Kit([&](Engine::GameObject& kit) {
        panel = Panel("Panel", *Screen("LevelFailedCanvas", kit));
        panel->AddComponent<FUI::UIPanelSimpleMoving>();
    });
    auto* view = panel->GetComponent<FUI::UIPanelView>();
    // Starts 2048 units up, more than the 1920 of the reference screen, so the content comes in
    // from outside the view.
    auto read = [view] { return std::vector<float>{view->Content()->AnchoredPosition().y}; };
    Run(*view, read, {2048.0f}, {0.0f}, {2048.0f});
}

TEST_F(Transitions, APanelScalesInWhileItsOwnGroupFadesInOverTheWholeDuration) {
    Engine::GameObject* panel = nullptr;
    Kit([&](Engine::GameObject& kit) {
        panel = Panel("Panel", *Screen("LevelPassedCanvas", kit));
        panel->AddComponent<FUI::UIPanelSimpleScaling>();
    });
    auto* view = panel->GetComponent<FUI::UIPanelView>();
    auto* group = panel->GetComponent<Engine::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr); // added at initialisation
    auto read = [view, group] { return std::vector<float>{view->GetTransform().LocalScale().x, group->Alpha()}; };
    // Set by hand because the initial state changes the scale but not the alpha. Without it the
    // fade would have no known start, and the 0.5 half way could not be expected.
    group->SetAlpha(0.0f);
    view->Show();
    EXPECT_FLOAT_EQ(view->GetTransform().LocalScale().x, 0.3f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f); // the states leave the alpha where it is
    AdvanceSeconds(0.3);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f); // linear over the 0.6 s
    // Brings the total to 0.7 s, past the 0.6 s of the show, so the hide starts from a finished
    // state.
    AdvanceSeconds(0.4);
    view->Hide();
    AdvanceSeconds(0.7);
    // The hide has faded the group to 0. Raising it to 1 makes the first reading in Run telling: 1
    // there means the initial state left the alpha alone, while the scale is back at 0.3. The hide
    // in Run must then bring the alpha down to 0 again.
    group->SetAlpha(1.0f);
    Run(*view, read, {0.3f, 1.0f}, {1.0f, 1.0f}, {0.3f, 0.0f});
}

TEST_F(Transitions, TheTopAndBottomPartsComeInFromOppositeSidesWhileTheBackgroundFades) {
    Engine::GameObject* panel = nullptr;
    FUI::UIVerticalMovementInDifferentDirections* transition = nullptr;
    Engine::GameObject *top = nullptr, *bottom = nullptr, *background = nullptr;
    Kit([&](Engine::GameObject& kit) {
        panel = Panel("Panel", *Screen("MainMenuCanvas", kit));
        background = Element("Background", panel, true);
        top = Element("Top", panel);
        bottom = Element("Bottom", panel);
        transition = panel->AddComponent<FUI::UIVerticalMovementInDifferentDirections>();
        // Stands in for the references an editor would assign. The background needs a CanvasGroup,
        // which Element does not add, so Group supplies it.
        SerializedField<Engine::Ref<Engine::UI::CanvasGroup>>(*transition, "background") = Group(*background);
        SerializedField<Engine::Ref<Engine::UI::RectTransform>>(*transition, "topContent") = top->GetComponent<Engine::UI::RectTransform>();
        SerializedField<Engine::Ref<Engine::UI::RectTransform>>(*transition, "bottomContent") =
            bottom->GetComponent<Engine::UI::RectTransform>();
    });
    auto* view = panel->GetComponent<FUI::UIPanelView>();
    auto read = [&] {
        return std::vector<float>{top->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y,
                                  bottom->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y,
                                  background->GetComponent<Engine::UI::CanvasGroup>()->Alpha()};
    };
    // A separate show, since Run reads the values at the ends alone and could not see that the
    // background finishes earlier than the parts.
    view->Show();
    AdvanceSeconds(0.2);
    EXPECT_NEAR(read()[2], 1.0f, 1e-3f); // the background fades in 0.2 s, the parts take 0.6 s
    EXPECT_GT(read()[0], 1.0f);
    // Called 0.2 s into a show whose parts take 0.6 s, so the hide interrupts it. The following
    // 0.7 s outlast the hide, and Run then checks that a full cycle still works after the
    // interruption.
    view->Hide();
    AdvanceSeconds(0.7);
    Run(*view, read, {1200.0f, -1200.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1200.0f, -1200.0f, 0.0f});
}

TEST_F(Transitions, WithAFadingCentreTheCentreAlsoFadesAndScalesBetweenThem) {
    Engine::GameObject* panel = nullptr;
    Engine::GameObject *top = nullptr, *center = nullptr, *bottom = nullptr;
    Kit([&](Engine::GameObject& kit) {
        panel = Panel("Panel", *Screen("MainMenuCanvas", kit));
        top = Element("Top", panel);
        // Has two values animated at once: the alpha through its group, from 0 to 1, and the scale
        // through its transform, from 0.3 to 1.
        center = Element("Center", panel, true);
        bottom = Element("Bottom", panel);
        auto* transition = panel->AddComponent<FUI::UIVerticalMovementInDifferentDirectionsWithFadingCenter>();
        SerializedField<Engine::Ref<Engine::UI::RectTransform>>(*transition, "topContent") = top->GetComponent<Engine::UI::RectTransform>();
        SerializedField<Engine::Ref<Engine::UI::CanvasGroup>>(*transition, "centerContent") = Group(*center);
        SerializedField<Engine::Ref<Engine::UI::RectTransform>>(*transition, "bottomContent") =
            bottom->GetComponent<Engine::UI::RectTransform>();
    });
    auto* view = panel->GetComponent<FUI::UIPanelView>();
    // The order of the values must match the lists given to Run: top, bottom, centre alpha, centre
    // scale.
    auto read = [&] {
        return std::vector<float>{top->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y,
                                  bottom->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y,
                                  center->GetComponent<Engine::UI::CanvasGroup>()->Alpha(), center->GetTransform().LocalScale().x};
    };
    // No background: the part the editor left out is simply not animated.
    Run(*view, read, {1200.0f, -1200.0f, 0.0f, 0.3f}, {0.0f, 0.0f, 1.0f, 1.0f}, {1200.0f, -1200.0f, 0.0f, 0.3f});
}

TEST_F(Transitions, APopupTransitionOnAPanelAnimatesNothingAndStillEndsItsShowAndHide) {
    Engine::GameObject* panel = nullptr;
    Kit([&](Engine::GameObject& kit) {
        panel = Panel("Panel", *Screen("MainMenuCanvas", kit));
        panel->AddComponent<FUI::UIPopupSimpleMoving>();
    });
    auto* view = panel->GetComponent<FUI::UIPanelView>();
    // Taken before the first show and expected in all three states, so a transition that moved the
    // panel would fail at the state where it did.
    const Engine::Vector2 before = view->RectTr()->AnchoredPosition();
    // The transition has nothing to animate here, yet Run still asks for both end events and an
    // inactive view. A show or hide that waited for an animation would leave those events out.
    Run(*view, [&] { return std::vector<float>{view->RectTr()->AnchoredPosition().y}; }, {before.y}, {before.y}, {before.y});
}

} // namespace
