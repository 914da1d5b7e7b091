/*
 * Exercises showing and hiding of views at three levels: a view with its transition, a screen that
 * counts its hidden views, and the manager that finds screens by name. Tests build a small object
 * tree through the fixture, call Show or Hide, then compare recorded event lines, active flags and
 * animated values. The popup tests share one set-up and move time forward themselves with
 * AdvanceSeconds and StepFrames, so each check falls at a chosen point of an animation.
 */
#include "ViewKitFixture.h"

#include "viewkit/CorvaneSDK/UIPopupSimpleScaling.h"
#include "viewkit/UIViewTransition.h"

#include <algorithm>

namespace {

using namespace ViewKitTesting;
using CorvaneSDK::FrameworkUI::UIPopupSimpleScaling;

class Views : public ViewKitFixture {};

// The base transition's protocol alone: it ends showing and hiding at once.
class InstantTransition final : public FUI::UIViewTransition {};

TEST_F(Views, AViewWithoutATransitionStartsAndEndsShowingAtOnceInThatOrder) {
    Engine::GameObject* panel = nullptr;
    Kit([&](Engine::GameObject& kit) { panel = Panel("Panel", *Screen("Screen", kit)); });
    auto* view = panel->GetComponent<FUI::UIPanelView>();
    // Switched off first, so that the active check after Show proves that Show turned the object
    // on.
    view->GetGameObject().SetActive(false);
    ViewEvents events;
    events.Follow(*view);

    view->Show();
    // Comparing the whole list checks the order and also that no event came twice.
    EXPECT_EQ(events.Lines, (std::vector<std::string>{"start show", "end show"}));
    EXPECT_TRUE(panel->ActiveSelf());
    view->Hide();
    EXPECT_EQ(events.Lines, (std::vector<std::string>{"start show", "end show", "start hide", "end hide"}));
    EXPECT_FALSE(panel->ActiveSelf());
}

// A popup that scales in from 0.3 with the out-back ease over the default 0.6 s.
class PopupTransition : public ViewKitFixture {
protected:
    void SetUp() override {
        ViewKitFixture::SetUp();
        Kit([&](Engine::GameObject& kit) {
            Engine::GameObject* popup = Popup("Popup", *Screen("SettungsCanvas", kit));
            popup->AddComponent<UIPopupSimpleScaling>();
        });
        // This kit builds a single popup, so a lookup by type finds the right one.
        View = Engine::Object::FindObjectOfType<FUI::UIPopupView>();
        Transition = View->GetComponent<UIPopupSimpleScaling>();
        Events.Follow(*View);
    }
    float ContentScale() const { return View->Content()->GetTransform().LocalScale().x; }
    float BackgroundAlpha() const { return Transition->BackgroundGroup()->Alpha(); }

    FUI::UIPopupView* View = nullptr;
    UIPopupSimpleScaling* Transition = nullptr;
    ViewEvents Events;
};

TEST_F(PopupTransition, ShowsByScalingTheContentUpAndDimmingTheBackgroundToItsEndValues) {
    // The helpers below go through these pointers, so a null one has to end the test here.
    ASSERT_TRUE(View->Background() && View->Content());
    ASSERT_EQ(Transition->View(), View);
    View->Show();
    // The initial show state at once: hidden scale, content invisible, background clear.
    EXPECT_FLOAT_EQ(ContentScale(), 0.3f);
    EXPECT_FLOAT_EQ(Transition->ContentGroup()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), 0.0f);
    AdvanceSeconds(0.2);
    EXPECT_NEAR(Transition->ContentGroup()->Alpha(), 1.0f, 1e-4f); // 0.2 s, linear
    // The content's fade is over by now, but the scaling takes 0.6 s, so the show as a whole must
    // still be running.
    EXPECT_EQ(Events.Count("end show"), 0);
    // Brings the total to 0.65 s, just past the 0.6 s of the scaling.
    AdvanceSeconds(0.45);
    EXPECT_FLOAT_EQ(ContentScale(), 1.0f);
    // Here 0.6 is the background's final alpha, not the duration: it dims and does not turn
    // opaque.
    EXPECT_NEAR(BackgroundAlpha(), 0.6f, 1e-5f);
    EXPECT_EQ(Events.Count("end show"), 1);
    EXPECT_FALSE(Transition->IsActiveShowingAnim());
}

TEST_F(PopupTransition, HidingWhileItScalesInStopsTheShowWhereItIsAndScalesDownFromThere) {
    View->Show();
    AdvanceSeconds(0.1);
    const float reached = ContentScale();
    // The show must be caught clearly between its two ends, or the comparisons with the reached
    // scale below would prove nothing.
    ASSERT_GT(reached, 0.35f);
    ASSERT_LT(reached, 1.0f);
    View->Hide();
    EXPECT_FALSE(Transition->IsActiveShowingAnim());
    EXPECT_TRUE(Transition->IsActiveHidingAnim());
    // The hide starts from where the show stopped: neither the shown nor the hidden end is jumped to.
    StepFrames(1);
    EXPECT_LT(ContentScale(), reached);
    // The bound is halfway between the hidden scale and the reached one. Had the show reached 0.7,
    // it would be 0.3 + 0.5 * 0.4 = 0.5, so a jump to the hidden end fails here.
    EXPECT_GT(ContentScale(), 0.3f + 0.5f * (reached - 0.3f));
    float lowest = ContentScale();
    // Checked frame by frame because the dip below 0.3 is passed on the way and is gone again by
    // the end. A show still running would also push the scale back up.
    for (int frame = 0; frame < 40; ++frame) {
        StepFrames(1);
        lowest = std::min(lowest, ContentScale());
        EXPECT_LT(ContentScale(), reached);
    }
    EXPECT_FLOAT_EQ(ContentScale(), 0.3f);
    EXPECT_LT(lowest, 0.3f); // the out-back ease overshoots past the hidden scale
    EXPECT_NEAR(BackgroundAlpha(), 0.0f, 1e-5f);
    // There is no "end show" line: a show that was cut short must not report that it ended.
    EXPECT_EQ(Events.Lines, (std::vector<std::string>{"start show", "start hide", "end hide"}));
    EXPECT_FALSE(View->GetGameObject().ActiveSelf());
}

TEST_F(PopupTransition, ASecondShowDuringAShowLeavesTheFirstRunningAndNeverRestartsIt) {
    View->Show();
    // Kept so that the sequence after the second Show can be compared with this one; a replacement
    // would be a different pointer.
    const Tweens::SequencePtr first = Transition->ShowingSequence();
    AdvanceSeconds(0.3);
    const float reached = ContentScale();
    View->Show();
    EXPECT_EQ(Transition->ShowingSequence(), first);
    EXPECT_FLOAT_EQ(ContentScale(), reached); // no initial state set again
    StepFrames(1);
    // A restart would put the scale back near 0.3, a drop far larger than the 0.05 allowed here.
    EXPECT_GE(ContentScale(), reached - 0.05f);
    // The first show passes its 0.6 s here. One restarted at 0.3 s would run until 0.9 s and would
    // not have ended yet.
    AdvanceSeconds(0.3);
    EXPECT_EQ(Events.Count("end show"), 1); // 0.6 s after the first show, once
    // Both calls announce a start, though they share one animation and so one end.
    EXPECT_EQ(Events.Count("start show"), 2);
    // Leaves time for a stray second sequence to end, which would raise the count checked next.
    AdvanceSeconds(1.0);
    EXPECT_EQ(Events.Count("end show"), 1);
}

TEST_F(PopupTransition, ShowingAgainDuringAHideStopsTheHideAndShowsAnewFromTheInitialShowState) {
    View->Show();
    // Longer than the 0.6 s show, so the first "end show" is recorded before the hide begins.
    AdvanceSeconds(0.7);
    View->Hide();
    AdvanceSeconds(0.1);
    ASSERT_LT(ContentScale(), 1.0f);
    View->Show();
    EXPECT_FALSE(Transition->IsActiveHidingAnim());
    EXPECT_FLOAT_EQ(ContentScale(), 0.3f); // a show always sets its initial state
    EXPECT_FLOAT_EQ(Transition->ContentGroup()->Alpha(), 0.0f);
    // The hide was stopped before its end, so nothing may switch the object off later.
    EXPECT_TRUE(View->GetGameObject().ActiveSelf());
    AdvanceSeconds(0.7);
    EXPECT_FLOAT_EQ(ContentScale(), 1.0f);
    EXPECT_EQ(Events.Count("end hide"), 0);
    // One end comes from the show completed before the hide, the other from the show that replaced
    // the hide.
    EXPECT_EQ(Events.Count("end show"), 2);
}

// The screen counts endings of hides, not which views are hidden, and goes off when the count
// reaches its number of views. Traced here with three views: A and B hide (2), B shows (0), C and
// B hide (2), A hides again (3, off).
TEST_F(Views, AScreenTurnsOffOnlyAfterTheLastOfItsViewsHasHiddenAndAShowResetsTheCount) {
    Engine::GameObject* screen = nullptr;
    std::vector<Engine::GameObject*> panels;
    Kit([&](Engine::GameObject& kit) {
        screen = Screen("LevelPassedCanvas", kit);
        for (const char* name : {"A", "B", "C"}) panels.push_back(Panel(name, *screen));
    });
    auto* canvas = screen->GetComponent<FUI::UIBaseCanvas>();
    ASSERT_EQ(canvas->Views().size(), 3u);
    auto view = [&](int i) { return panels[i]->GetComponent<FUI::UIPanelView>(); };

    view(0)->Hide();
    view(1)->Hide();
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_EQ(canvas->CountHidingViews(), 2);
    // Showing one view again starts the count afresh: two more hidings are not enough.
    view(1)->Show();
    EXPECT_EQ(canvas->CountHidingViews(), 0);
    view(2)->Hide();
    view(1)->Hide();
    EXPECT_TRUE(screen->ActiveSelf());
    view(0)->Hide(); // hidden already, it ends hiding once more: the third since the show
    EXPECT_FALSE(screen->ActiveSelf());

    // A show of any view switches the screen on again.
    view(2)->Show();
    EXPECT_TRUE(screen->ActiveSelf());
    // Active in the hierarchy needs the parents on as well, so this covers the screen and the view
    // together.
    EXPECT_TRUE(panels[2]->ActiveInHierarchy());
    // Showing one view brings back the screen but leaves its hidden neighbours hidden.
    EXPECT_FALSE(panels[0]->ActiveSelf());
}

TEST_F(Views, TheScreenOfAViewIsInitialisedWithItsViewsInsideItsRootOnly) {
    Engine::GameObject* screen = nullptr;
    Engine::GameObject* outside = nullptr;
    Kit([&](Engine::GameObject& kit) {
        screen = Screen("MainMenuCanvas", kit);
        Panel("Inside", *screen)->SetActive(false); // inactive views count too
        // Parented to the screen object itself, next to the root and not inside it, so the screen
        // must not take this view as its own.
        outside = Element("Beside", screen);
        outside->AddComponent<FUI::UIPanelView>();
    });
    auto* canvas = screen->GetComponent<FUI::UIBaseCanvas>();
    ASSERT_EQ(canvas->Views().size(), 1u);
    EXPECT_EQ(canvas->Views()[0]->GetGameObject().Name(), "Inside");
    EXPECT_EQ(canvas->Views()[0]->UIBaseCanvas(), canvas);
    EXPECT_EQ(canvas->Root(), RootOf(*screen).GetComponent<Engine::UI::RectTransform>());
    EXPECT_EQ(canvas->Canvas(), screen->GetComponent<Engine::UI::Canvas>());
    EXPECT_EQ(canvas->Views()[0]->BaseManager(), canvas->BaseManager());
    // A view the screen did not collect is not given a canvas either.
    EXPECT_EQ(outside->GetComponent<FUI::UIPanelView>()->UIBaseCanvas(), nullptr);
}

TEST_F(Views, TheGamesManagerFindsItsFiveScreensByNameWithTheSettingsScreenSpelledSettungs) {
    auto* manager = Kit([&](Engine::GameObject& kit) {
        for (const char* name : {"MainMenuCanvas", "LevelFailedCanvas", "LevelPassedCanvas", "BonusGiftCanvas", "SettungsCanvas"})
            Screen(name, kit)->SetActive(false);
        // The correctly spelled screen is a decoy: with both present, the last check shows that
        // the manager's settings screen is the misspelt one.
        Screen("SettingsCanvas", kit);
    });
    ASSERT_EQ(manager->Screens().size(), 6u);
    // Screens keep the order in which they were created, so the fifth name has index 4 and the
    // decoy index 5.
    EXPECT_EQ(manager->GetScreenByName("SettungsCanvas"), manager->Screens()[4].Get());
    EXPECT_EQ(manager->GetScreenByName("SettingsCanvas"), manager->Screens()[5].Get());
    EXPECT_EQ(manager->GetScreenByName("Nowhere"), nullptr);
    EXPECT_EQ(manager->MainMenuCanvas(), manager->Screens()[0].Get());
    EXPECT_EQ(manager->LevelFailedCanvas(), manager->Screens()[1].Get());
    EXPECT_EQ(manager->LevelPassedCanvas(), manager->Screens()[2].Get());
    EXPECT_EQ(manager->BonusGiftCanvas(), manager->Screens()[3].Get());
    EXPECT_EQ(manager->SettingsCanvas(), manager->GetScreenByName("SettungsCanvas"));
}

TEST_F(Views, WithoutTheMisspeltScreenTheSettingsStayUnsetAndShowSettingsDoesNothing) {
    Engine::GameObject* panel = nullptr;
    auto* manager = Kit([&](Engine::GameObject& kit) {
        Engine::GameObject* screen = Screen("SettingsCanvas", kit);
        panel = Panel("Panel", *screen);
        // Off beforehand, so that any view shown by ShowSettings would be noticed.
        panel->SetActive(false);
    });
    EXPECT_EQ(manager->SettingsCanvas(), nullptr);
    // The settings screen is null here, and the call has to return without reaching through it.
    manager->ShowSettings();
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(Views, ShowSettingsShowsEveryViewOfTheSettingsScreenAndSwitchesItOn) {
    Engine::GameObject* screen = nullptr;
    Engine::GameObject* popup = nullptr;
    auto* manager = Kit([&](Engine::GameObject& kit) {
        screen = Screen("SettungsCanvas", kit);
        popup = Popup("Popup", *screen);
        popup->SetActive(false);
        // Both the popup and its screen start off, so the final check passes only if both were
        // switched on.
        screen->SetActive(false);
    });
    manager->ShowSettings();
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_TRUE(popup->ActiveInHierarchy());
}

TEST_F(Views, AViewOutsideAnyScreenStillShowsThroughItsTransition) {
    Engine::GameObject* panel = Element("Panel", nullptr, true);
    auto* view = panel->AddComponent<FUI::UIPanelView>();
    auto* transition = panel->AddComponent<InstantTransition>();
    // No screen exists to initialise this view, so the test does it with a null canvas, after
    // adding the transition that is then expected to know its view.
    view->Initialize(nullptr);
    ViewEvents events;
    events.Follow(*view);
    EXPECT_EQ(transition->View(), view);
    EXPECT_EQ(view->BaseManager(), nullptr);
    view->Show(); // the base transition ends at once
    EXPECT_EQ(events.Lines, (std::vector<std::string>{"start show", "end show"}));
}

} // namespace
