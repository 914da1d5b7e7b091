/*
 * Covers the rules for opening and closing windows, the panels that go with them, and hiding
 * everything at once. The fixture registers all entities before each test and empties the journal,
 * so tests see only the hooks they cause. Windows form a stack: opening hides the current one
 * first, and closing the top one reopens the window below with its panels. Hide animations last a
 * second, so a step that waits for one stays unfinished until the test advances time.
 */
#include "UIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using namespace UITest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Every test entity at start-up; A lists the panels P and R, B lists P and Q, C lists nothing. Hide
// animations take a second, so a hide that should not be animated shows at once.
class UIWindows : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The same template objects go into the windows' lists and into the configuration, so a
        // listed panel and the registered one come from one template.
        TemplatePtr p = Slow<PanelP>(), q = Slow<PanelQ>(), r = Slow<PanelR>();
        // Captures the pointers by value, because the lambda runs when the template is
        // instantiated and the locals may be gone by then.
        TemplatePtr a = EntityTemplate<WindowA>([p, r](WindowA& w) {
            w.HideSeconds = 1.0;
            SetAccompanyingPanels(w, {p, r});
        });
        TemplatePtr b = EntityTemplate<WindowB>([p, q](WindowB& w) {
            w.HideSeconds = 1.0;
            SetAccompanyingPanels(w, {p, q});
        });
        // Everything is made at start-up with no creation delay, so the lookups that follow
        // succeed without a frame being stepped.
        manager = CreateUI(Config({{a, true}, {b, true}, {Slow<WindowC>(), true}, {p, true}, {q, true}, {r, true},
                                   {Slow<SelfPanel>(), true}, {Slow<PopUp>(), true}}));
        A = manager->ResolveUIEntity<WindowA>();
        B = manager->ResolveUIEntity<WindowB>();
        C = manager->ResolveUIEntity<WindowC>();
        P = manager->ResolveUIEntity<PanelP>();
        Q = manager->ResolveUIEntity<PanelQ>();
        R = manager->ResolveUIEntity<PanelR>();
        self = manager->ResolveUIEntity<SelfPanel>();
        popUp = manager->ResolveUIEntity<PopUp>();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use these
        // pointers without checking them.
        ASSERT_TRUE(A && B && C && P && Q && R && self && popUp);
        // Drops the hooks that ran during creation.
        g_journal.clear();
    }

    template <class T> static TemplatePtr Slow() {
        return EntityTemplate<T>([](T& entity) { entity.HideSeconds = 1.0; });
    }

    // Names come from the dynamic type of each panel. A set loses the order in which they were
    // shown; the test of HideAllPanels checks that through the journal.
    std::set<std::string> Shown() const {
        std::set<std::string> names;
        for (const auto& panel : manager->ShowedPanels()) names.insert(Engine::ShortTypeName(std::type_index(typeid(*panel))));
        return names;
    }
    // Runs from bottom to top: opening A and then B gives A, B.
    std::vector<UIWindow*> Stack() const {
        std::vector<UIWindow*> windows;
        for (const auto& window : manager->WindowsStack()) windows.push_back(window.Get());
        return windows;
    }
    // Null when no window is open, and also for a moment during a window change.
    UIWindow* Current() const { return manager->CurrentWindow().Value().Get(); }

    UIManager* manager = nullptr;
    WindowA* A = nullptr;
    WindowB* B = nullptr;
    WindowC* C = nullptr;
    PanelP* P = nullptr;
    PanelQ* Q = nullptr;
    PanelR* R = nullptr;
    SelfPanel* self = nullptr;
    PopUp* popUp = nullptr;
};

} // namespace

TEST_F(UIWindows, OpeningAWindowHidesTheCurrentOneCompletelyFirstWithItsAnimationWhenAsked) {
    for (bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "with the previous window's animation" : "without it");
        manager->OpenWindow(A);
        g_journal.clear();
        // Every flag starts as true while false is expected, so the checks also fail if B's hook
        // never runs.
        struct Seen {
            bool PreviousActive, HasCurrent, AccompanyingShown;
        } seen{true, true, true};
        // Samples the state at the moment of B's OnShowBegin. PanelQ is the one to look for,
        // because PanelP is on A's list too and would be shown already.
        B->AtShowBegin = [&] { seen = {A->GetGameObject().ActiveSelf(), Current() != nullptr, Shown().count("PanelQ") > 0}; };

        Async::Task<void> open = manager->OpenWindow(B, animated);
        if (animated) {
            // No time has passed yet, so A is held in its animation and has not reached OnHideEnd.
            EXPECT_THAT(JournalOf("WindowA"), ElementsAre("OnHideBegin", "HideAnimation"));
            EXPECT_FALSE(B->GetGameObject().ActiveSelf()) << "B waits for A's hide";
            AdvanceSeconds(1.1);
        }
        EXPECT_TRUE(open.IsCompleted());
        // Leaving out the animation drops only that one step; the begin and end hooks run either
        // way.
        const std::vector<std::string> hidden = animated ? std::vector<std::string>{"OnHideBegin", "HideAnimation", "OnHideEnd"}
                                                         : std::vector<std::string>{"OnHideBegin", "OnHideEnd"};
        EXPECT_EQ(JournalOf("WindowA"), hidden);
        EXPECT_THAT(JournalOf("WindowB"), ElementsAre("OnShowBegin", "ShowAnimation", "OnShowEnd"));
        EXPECT_FALSE(seen.PreviousActive) << "A was deactivated before B's OnShowBegin";
        EXPECT_FALSE(seen.HasCurrent) << "B becomes current after its OnShowBegin";
        EXPECT_FALSE(seen.AccompanyingShown) << "its panels are asked for after its OnShowBegin";
        EXPECT_EQ(Current(), B);
        EXPECT_TRUE(B->GetGameObject().ActiveSelf());

        // The hook refers to variables of this pass, so it has to go before they do.
        B->AtShowBegin = nullptr;
        // Closing B opens A again, which is why A needs a close of its own before the next pass
        // starts with an empty stack.
        manager->CloseWindow(B, false);
        manager->CloseWindow(A, false);
        ASSERT_THAT(Stack(), IsEmpty());
    }
}

TEST_F(UIWindows, AWindowChangeHidesOnlyTheUnlistedWindowDependentPanelsAndNeverTheOthers) {
    manager->OpenWindow(A);
    manager->DisplayPanel(self);
    manager->DisplayPanel(popUp);
    EXPECT_EQ(Shown(), (std::set<std::string>{"PanelP", "PanelR", "SelfPanel", "PopUp"}));
    g_journal.clear();

    // A lists P and R, B lists P and Q: R goes, P stays and Q is added. The two panels shown by
    // hand are not window-dependent and stay.
    manager->OpenWindow(B, false);
    EXPECT_EQ(Shown(), (std::set<std::string>{"PanelP", "PanelQ", "SelfPanel", "PopUp"}));
    EXPECT_THAT(JournalOf("PanelR"), ElementsAre("OnHideBegin", "OnHideEnd")) << "hidden without its animation";
    EXPECT_FALSE(R->GetGameObject().ActiveSelf());
    EXPECT_THAT(JournalOf("PanelP"), IsEmpty()) << "listed by both windows: stays shown, runs no hook";
    EXPECT_THAT(JournalOf("PanelQ"), ElementsAre("OnShowBegin", "ShowAnimation", "OnShowEnd"));

    // C lists nothing, so P and Q both go.
    manager->OpenWindow(C, false);
    EXPECT_EQ(Shown(), (std::set<std::string>{"SelfPanel", "PopUp"}));
    EXPECT_THAT(JournalOf("SelfPanel"), IsEmpty());
    EXPECT_THAT(JournalOf("PopUp"), IsEmpty());
}

TEST_F(UIWindows, ClosingWalksTheStackBackAndTheLastCloseHidesTheWindowDependentPanels) {
    manager->OpenWindow(A);
    manager->OpenWindow(B, false);
    manager->DisplayPanel(self);
    ASSERT_THAT(Stack(), ElementsAre(A, B));
    g_journal.clear();

    // A is on the stack but below B, and only the top window can be closed; the call ends in a
    // warning.
    manager->CloseWindow(A, false);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Warning, "[UIManager]: Couldn't close UITest.WindowA window. It is not opened."), 1);
    EXPECT_THAT(Stack(), ElementsAre(A, B));
    EXPECT_THAT(g_journal, IsEmpty()) << "closing a window that is not on top changes nothing";

    Async::Task<void> closeB = manager->CloseWindow(B, true);
    EXPECT_EQ(Current(), B) << "still current while its hide animation plays";
    // Past the one-second animation. Only now is B taken off the stack and A shown again.
    AdvanceSeconds(1.1);
    EXPECT_TRUE(closeB.IsCompleted());
    EXPECT_THAT(Stack(), ElementsAre(A)) << "A reopened stands on the stack once";
    EXPECT_EQ(Current(), A);
    EXPECT_FALSE(B->GetGameObject().ActiveSelf());
    // Reopening A brings back its own list: R returns, and Q, listed by B alone, is hidden.
    EXPECT_EQ(Shown(), (std::set<std::string>{"PanelP", "PanelR", "SelfPanel"}));

    // No window is left below to reopen, so there is no new list to keep panels for and P and R
    // are hidden.
    manager->CloseWindow(A, false);
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Shown(), (std::set<std::string>{"SelfPanel"})) << "only the window-dependent panels go";

    manager->CloseCurrentWindow(true);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Warning, "[UIManager]: Nothing to close. There is no open window."), 1);
}

TEST_F(UIWindows, OpeningTheCurrentWindowAgainHidesAndShowsItAndStacksItTwice) {
    manager->OpenWindow(C);
    g_journal.clear();
    std::vector<UIWindow*> currents;
    auto watching = manager->CurrentWindow().AsObservable().Subscribe(
        [&currents](const Engine::Ref<UIWindow>& window) { currents.push_back(window.Get()); });

    manager->OpenWindow(C, false);
    EXPECT_THAT(JournalOf("WindowC"), ElementsAre("OnHideBegin", "OnHideEnd", "OnShowBegin", "ShowAnimation", "OnShowEnd"));
    EXPECT_THAT(Stack(), ElementsAre(C, C));
    // One reopening makes two changes, to null and back to C. The first C is the value held at the
    // time of subscribing.
    EXPECT_THAT(currents, ElementsAre(C, nullptr, C)) << "subscribers see every change";
}

TEST_F(UIWindows, PanelsRunTheirHooksOncePerShowAndHideAllHidesFromTheLastShownWithoutAnimation) {
    manager->DisplayPanel(P);
    manager->DisplayPanel(self);
    // P is already shown, so this runs no hook. It does not move P to the end either: below, P is
    // still hidden last, as the panel shown first.
    manager->DisplayPanel(P);
    manager->DisplayPanel(popUp);
    EXPECT_THAT(JournalOf("PanelP"), ElementsAre("OnShowBegin", "ShowAnimation", "OnShowEnd"));
    manager->HidePanel(Q, true);
    EXPECT_THAT(JournalOf("PanelQ"), IsEmpty()) << "hiding a hidden panel runs nothing";
    g_journal.clear();

    // Each of these panels has a one-second hide animation, yet no time is advanced: all must be
    // gone when the call returns.
    manager->HideAllPanels();
    EXPECT_THAT(g_journal, ElementsAre("PopUp.OnHideBegin", "PopUp.OnHideEnd", "SelfPanel.OnHideBegin", "SelfPanel.OnHideEnd",
                                       "PanelP.OnHideBegin", "PanelP.OnHideEnd"));
    EXPECT_THAT(manager->ShowedPanels(), IsEmpty());
}

TEST_F(UIWindows, HideAllUIClosesTheCurrentWindowReopensTheOneBelowAndHidesEveryPanel) {
    manager->OpenWindow(A);
    manager->OpenWindow(B, false);
    manager->DisplayPanel(popUp);
    ASSERT_EQ(Shown(), (std::set<std::string>{"PanelP", "PanelQ", "PopUp"}));

    // The window is closed before the panels are hidden. Closing B reopens A and shows P and R,
    // which the second step then hides with the rest; the other way round they would stay visible.
    manager->HideAllUI();
    EXPECT_THAT(Stack(), ElementsAre(A));
    EXPECT_EQ(Current(), A);
    EXPECT_TRUE(A->GetGameObject().ActiveSelf()) << "the reopened window stays on the screen";
    EXPECT_FALSE(B->GetGameObject().ActiveSelf());
    EXPECT_THAT(Shown(), IsEmpty()) << "A's own panels too: they were shown by the reopen before the hide-all";
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Warning, "[UIManager]"), 0);
}

using UIWindowsByType = UIFixture;

TEST_F(UIWindowsByType, OpeningByTypeWaitsForTheWindowsRegistration) {
    // Registration comes only after the two-second OnCreation, so the window exists but cannot yet
    // be resolved when the open is requested.
    UIManager* manager = CreateUI(Config({{EntityTemplate<WindowB>([](WindowB& w) { w.CreationSeconds = 2.0; }), true}}));
    Async::Task<void> open = manager->OpenWindow<WindowB>();
    AdvanceSeconds(1.9);
    EXPECT_FALSE(open.IsCompleted());
    // 2.1 seconds in total. The pending open goes on by itself after the registration.
    AdvanceSeconds(0.2);
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_EQ(manager->CurrentWindow().Value().Get(), manager->ResolveUIEntity<WindowB>());
    // OnCreation stands before the show hooks, so the window is never shown half created.
    EXPECT_THAT(JournalOf("WindowB"), ElementsAre("OnCreation", "OnShowBegin", "ShowAnimation", "OnShowEnd"));
}
