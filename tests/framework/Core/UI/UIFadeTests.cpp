#include "UIFixture.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace {

// A UI whose only entity is a shown panel covered by a full-screen button, so that every touch
// that the fade lets through is a click.
class UIFade : public UIFixture {
protected:
    void StartUI(UISettings settings = {}) {
        TemplatePtr panel = EntityTemplate<SelfPanel>([](SelfPanel& entity) {
            Engine::GameObject* target = Engine::GameObject::Create("Target", &entity.GetTransform());
            target->AddComponent<Engine::UI::RectTransform>()->StretchToParent();
            target->AddComponent<Engine::UI::Image>();
            target->AddComponent<Engine::UI::Button>();
        });
        manager = CreateUI(Config({{panel, true}}), settings);
        auto* shown = manager->ResolveUIEntity<SelfPanel>();
        ASSERT_NE(shown, nullptr);
        manager->DisplayPanel(shown);
        Engine::UI::Button* button = shown->GetComponentInChildren<Engine::UI::Button>();
        ASSERT_NE(button, nullptr);
        clicking = button->OnClick().Subscribe([this] { ++clicks; });
        Engine::GameObject& fade = Container(*manager, "FadeImage").GetGameObject();
        fadeGroup = fade.GetComponent<Engine::UI::CanvasGroup>();
        fadeImage = fade.GetComponent<Engine::UI::Image>();
        ASSERT_TRUE(fadeGroup && fadeImage);
    }

    float Alpha() const { return fadeGroup->Alpha(); }
    // The fade image is what the event system finds first at the centre of the screen.
    bool Blocked() const { return Engine::UI::EventSystem::RaycastTop(kCentre) == fadeImage; }
    // A real tap through the event system (two frames); true when it reached the button.
    bool TapReachesTheButton() {
        const int before = clicks;
        Tap(kCentre);
        return clicks > before;
    }

    static constexpr Engine::Vector2 kCentre{540, 960};
    UIManager* manager = nullptr;
    Engine::UI::CanvasGroup* fadeGroup = nullptr;
    Engine::UI::Image* fadeImage = nullptr;
    int clicks = 0;
    Rx::DisposablePtr clicking;
};

} // namespace

TEST_F(UIFade, TheStartStateIsSetWithoutDelayAndTheStartColourIsOpaque) {
    struct Case {
        bool StartFaded;
        float Alpha;
    };
    for (const Case& c : {Case{true, 1.0f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.StartFaded ? "start faded" : "start clear");
        StopEngine();
        StartEngine();
        Engine::Screen::SetSize(1080, 1920);
        StartUI({.StartFaded = c.StartFaded, .StartFadeColor = {0.2f, 0.4f, 0.6f, 0.0f}});
        EXPECT_EQ(Alpha(), c.Alpha) << "before the first frame";
        EXPECT_EQ(fadeImage->GetColor(), Engine::Color(0.2f, 0.4f, 0.6f, 1.0f)) << "the colour's own alpha is not used";
        EXPECT_EQ(Blocked(), c.StartFaded);
        EXPECT_EQ(TapReachesTheButton(), !c.StartFaded);
    }
}

TEST_F(UIFade, AFadeWithoutDurationTakesEffectAtOnceAndOnlyAClearScreenLetsTouchesThrough) {
    StartUI({.StartFaded = false});
    struct Case {
        float Target;
        bool Blocks;
    };
    for (const Case& c : {Case{0.5f, true}, Case{0.0f, false}, Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.Target);
        Async::Task<void> fade = manager->FadeTo(c.Target, 0.0f);
        EXPECT_TRUE(fade.IsCompleted());
        EXPECT_EQ(Alpha(), c.Target);
        EXPECT_EQ(Blocked(), c.Blocks);
        EXPECT_EQ(TapReachesTheButton(), !c.Blocks);
    }
}

// A fade that takes over stops the running routine where it stands (without its end handler,
// which would let touches through) and goes on from there; the first fade's task keeps its time.
TEST_F(UIFade, AFadeStartedDuringAnotherTakesOverFromItsCurrentStrength) {
    StartUI(); // covered
    Async::Task<void> fadeOut = manager->FadeOut(1.0f);
    AdvanceSeconds(0.3);
    const float reached = Alpha();
    EXPECT_NEAR(reached, 0.7f, 0.02f);
    EXPECT_TRUE(Blocked()) << "uncovering still catches touches";

    Async::Task<void> fadeIn = manager->Fade(0.5f);
    EXPECT_EQ(Alpha(), reached) << "starts from where the first stopped";
    StepFrames(1);
    EXPECT_GT(Alpha(), reached) << "the first routine no longer pulls it down";
    AdvanceSeconds(0.23);
    EXPECT_NEAR(Alpha(), reached + (1.0f - reached) * 0.5f, 0.02f);
    AdvanceSeconds(0.3);
    EXPECT_EQ(Alpha(), 1.0f) << "within half a second";
    EXPECT_TRUE(fadeIn.IsCompleted());

    EXPECT_FALSE(fadeOut.IsCompleted()) << "a take-over does not move the first task's end";
    AdvanceSeconds(0.2); // 1.03 s after the fade-out began
    EXPECT_TRUE(fadeOut.IsCompleted());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Blocked());
    EXPECT_FALSE(TapReachesTheButton());
}

TEST_F(UIFade, AFadeOutCatchesTouchesUntilItsLastFrameAndItsTaskEndsOneUpdateAfterItsDuration) {
    StartUI({.StartFaded = false});
    Async::Task<void> cover = manager->Fade(0.5f);
    EXPECT_TRUE(Blocked()) << "a fade towards a positive strength blocks from its start";
    AdvanceSeconds(0.6);
    ASSERT_TRUE(cover.IsCompleted());
    ASSERT_EQ(Alpha(), 1.0f);

    Async::Task<void> uncover = manager->FadeOut(1.0f);
    int frames = 0;
    float previous = Alpha();
    while (Alpha() > 0.0f && frames < 120) {
        EXPECT_TRUE(Blocked()) << "at strength " << Alpha();
        StepFrames(1);
        ++frames;
        EXPECT_LE(Alpha(), previous);
        previous = Alpha();
    }
    EXPECT_NEAR(frames, 60, 1) << "one second at 60 frames per second";
    StepFrames(1); // the routine ends in the frame after its time ran out at the latest
    EXPECT_FALSE(Blocked());
    StepFrames(1);
    EXPECT_TRUE(uncover.IsCompleted());
    EXPECT_TRUE(TapReachesTheButton());
}

TEST_F(UIFade, TheFadeColourKeepsItsOwnAlphaAtOneAndLeavesTheStrengthAlone) {
    StartUI();
    manager->FadeTo(0.4f, 0.0f);
    manager->SetFadeColor(Engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(fadeImage->GetColor(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Alpha(), 0.4f);
}
