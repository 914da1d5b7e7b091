/*
 * Drives buttons, looping tweens, safe-area fitting and particle curves in a headless engine, then
 * compares what the engine objects hold with worked numbers. A test builds its objects through its
 * fixture, sends pointer events or steps simulated time, and reads transforms, anchors, particles
 * or log lines back. Time moves on through AdvanceSeconds and StepFrames, so anything checked with
 * no such call in between must have happened inside the call under test. Most setups depend on
 * order: components that read their object when they wake are added after the values they read, or
 * while the object is still inactive.
 */
#include "ViewKitFixture.h"

#include "engine/Log.h"
#include "engine/rendering/ParticleSystem.h"
#include "viewkit/UIBaseParticles.h"
#include "viewkit/UIButton.h"
#include "viewkit/UIButtonPressedTransition.h"
#include "viewkit/UIButtonScaleTransition.h"
#include "viewkit/UIRotateTween.h"
#include "viewkit/UISafeArea.h"
#include "viewkit/UIScaleTween.h"
#include "viewkit/UltraWideScreenSupport.h"

#include <cmath>

namespace {

using namespace ViewKitTesting;

// A behaviour with a method that click events may name in data.
class ClickTarget final : public Engine::Behaviour {
public:
    // Public so that a listener can read it during a click and tell whether the data-bound call
    // has already run.
    int Calls = 0;
    void Count() { ++Calls; }
};

// One button in the middle of a 1080 x 1920 canvas (200 x 100 units, scale factor 1).
class Buttons : public ViewKitFixture {
protected:
    // Builds the canvas, then the button with the given transition. The transition is added before
    // the UIButton because the object is active and the button initialises as it is added, so its
    // transition has to be there already. The returned button can be pressed without stepping a
    // frame first.
    template <class Transition> FUI::UIButton* MakeButton() {
        Engine::GameObject* canvas = Element("Canvas", nullptr);
        canvas->AddComponent<Engine::UI::Canvas>();
        canvas->AddComponent<Engine::UI::CanvasScaler>();
        Engine::GameObject* object = Engine::GameObject::Create("Button", &canvas->GetTransform());
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta(Engine::Vector2(200.0f, 100.0f));
        // The 40 units upwards give the pressed transition a position other than zero to return
        // to. With scale factor 1 they put the middle of the button at (1080 / 2, 1920 / 2 + 40) =
        // (540, 1000), which is Centre.
        rect->SetAnchoredPosition(Engine::Vector2(0.0f, 40.0f));
        object->AddComponent<Engine::UI::Image>();
        object->AddComponent<Transition>();
        auto* button = object->AddComponent<FUI::UIButton>();
        _clicks = button->OnClick().AddListener([this] { ++Clicks; });
        return button;
    }
    void TearDown() override {
        // The handle is null in a test that builds its button without MakeButton. The listener
        // captures this fixture, so it is disposed before the base class tears down.
        if (_clicks) _clicks->Dispose();
        ViewKitFixture::TearDown();
    }
    // Must be changed together with the anchored position in MakeButton and the screen size, or
    // the presses miss the button.
    const Engine::Vector2 Centre{540.0f, 1000.0f};
    int Clicks = 0;

private:
    Rx::DisposablePtr _clicks;
};

TEST_F(Buttons, ADisabledButtonStillShrinksWhenPressedButInvokesNothing) {
    // Both passes expect the same scales and differ in the click count alone: being disabled stops
    // the invocation, not the animation.
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        StartEngine();
        // Set again after StartEngine, because Centre is worked out for a 1080 x 1920 screen.
        // Clicks is reset too, as it belongs to the fixture and would carry the first pass's click
        // into the second.
        Engine::Screen::SetSize(1080, 1920);
        Clicks = 0;
        FUI::UIButton* button = MakeButton<FUI::UIButtonScaleTransition>();
        ASSERT_TRUE(button->IsInit());
        ASSERT_NE(button->ButtonTransition(), nullptr);
        button->SetEnable(enabled);
        Engine::Transform& transform = button->GetTransform();

        PointerDown(Centre);
        // Slightly longer than the 0.1 s of the tween, so the scale is read once it has settled.
        AdvanceSeconds(0.12);
        EXPECT_NEAR(transform.LocalScale().x, 0.94f, 1e-4f); // the default (1) plus the offset (-0.06), in 0.1 s
        PointerUp(Centre);
        EXPECT_EQ(Clicks, enabled ? 1 : 0);
        AdvanceSeconds(0.12);
        EXPECT_NEAR(transform.LocalScale().x, 1.0f, 1e-4f);
    }
}

TEST_F(Buttons, ThePressedTransitionSinksItsElementByItsOffsetAndBringsItBack) {
    FUI::UIButton* button = MakeButton<FUI::UIButtonPressedTransition>();
    auto* rect = button->RectTr();
    PointerDown(Centre);
    AdvanceSeconds(0.1);
    // The element started at y = 40 and the transition lowers it by 10. The unchanged x shows that
    // the offset acts on y alone.
    EXPECT_NEAR(rect->AnchoredPosition().y, 30.0f, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 1e-3f);
    // The release point moves down by the same 10 units as the button. A click must still be
    // counted although the element moved between press and release.
    PointerUp(Centre + Engine::Vector2(0.0f, -10.0f));
    AdvanceSeconds(0.1);
    EXPECT_NEAR(rect->AnchoredPosition().y, 40.0f, 1e-3f);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(Buttons, AClickMakesTheCallsBoundInDataBeforeTheListenersAndAnUnknownMethodIsReported) {
    // Data names the method by a string, so the name is registered for the type before a call
    // bound to it is made.
    FUI::UIEventMethods::Register<ClickTarget>("Count", &ClickTarget::Count);
    FUI::UIButton* button = MakeButton<FUI::UIButtonScaleTransition>();
    auto* target = Engine::GameObject::Create("Target")->AddComponent<ClickTarget>();
    // Starts at -1 to keep two failures apart: -1 means the listener did not run, 0 means it ran
    // before the bound call.
    int seenByListener = -1;
    auto listener = button->OnClick().AddListener([&] { seenByListener = target->Calls; });
    // Bound after the listener was added, yet expected to run first, so the order of adding does
    // not decide between the two kinds. The call to "Missing" must neither stop the listener nor
    // undo the count.
    button->OnClick().AddPersistentCall(target, "Count");
    button->OnClick().AddPersistentCall(target, "Missing");
    Tap(Centre);
    EXPECT_EQ(target->Calls, 1);
    EXPECT_EQ(seenByListener, 1);
    // The line with the bare class name is expected zero times and its tail once. The report
    // therefore words the rest differently, and the check rests on the tail.
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "[UIEvent]: ClickTarget has no method \"Missing\" to call."), 0);
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, "has no method \"Missing\" to call."), 1);
    listener->Dispose();
}

TEST_F(Buttons, TheViewManagerInitialisesItsButtonsOnceAndReportsTheirClicks) {
    FUI::UIButton* button = nullptr;
    auto* manager = Kit([&](Engine::GameObject& kit) {
        Engine::GameObject* screen = Screen("SettungsCanvas", kit);
        Engine::GameObject* object = Element("Button", &RootOf(*screen), true);
        // Inactive before its components are added, so waking the kit does not wake this object
        // and its own creation hook cannot be what initialises the button.
        object->SetActive(false);
        object->AddComponent<FUI::UIButtonScaleTransition>();
        button = object->AddComponent<FUI::UIButton>();
    });
    // Initialised by the manager although its object never woke.
    EXPECT_TRUE(button->IsInit());
    EXPECT_EQ(button->ButtonTransition()->Button(), button);
    int reported = 0;
    auto watch = manager->ButtonClicked.Subscribe([&](Rx::Unit) { ++reported; });
    // If waking initialised the button again and subscribed the manager a second time, the one
    // enabled click below would be reported twice.
    button->GetGameObject().SetActive(true); // its own creation hook runs now and changes nothing
    button->Click();
    button->SetEnable(false);
    // Click is called directly here, without a pointer event, and a disabled button must still
    // report nothing. The total stays at 1.
    button->Click();
    EXPECT_EQ(reported, 1);
    watch->Dispose();
}

class LoopingTweens : public ViewKitFixture {
protected:
    // The object is inactive while the scale and the tween are put on it, so the tween first wakes
    // at SetActive(true) and records the scale passed in, not a default one.
    template <class T> T* MakeElement(const Engine::Vector3& scale = Engine::Vector3(1.0f)) {
        Engine::GameObject* object = Element("Element", nullptr);
        object->SetActive(false);
        object->GetTransform().SetLocalScale(scale);
        T* tween = object->AddComponent<T>();
        object->SetActive(true);
        return tween;
    }
};

TEST_F(LoopingTweens, TheScaleTweenPulsesBetweenTheRecordedScaleAndTheTargetEveryHalfSecond) {
    auto* tween = MakeElement<FUI::UIScaleTween>(Engine::Vector3(0.9f));
    Engine::Transform& transform = tween->GetTransform();
    EXPECT_FLOAT_EQ(tween->DefaultScale().x, 0.9f);
    AdvanceSeconds(0.25);
    // Out-quad at half time gives 1 - 0.5 x 0.5 = 0.75 of the way from 0.9 to 1.1, which is 1.05.
    // A linear tween would be at 1.0.
    EXPECT_NEAR(transform.LocalScale().x, 0.9f + 0.2f * 0.75f, 1e-4f); // out-quad, half way in time
    AdvanceSeconds(0.25);
    EXPECT_NEAR(transform.LocalScale().x, 1.1f, 1e-4f);
    AdvanceSeconds(0.5); // yoyo: back down in the next half second
    EXPECT_NEAR(transform.LocalScale().x, 0.9f, 1e-4f);
    AdvanceSeconds(0.5);
    EXPECT_NEAR(transform.LocalScale().x, 1.1f, 1e-4f);

    // Disabling puts the recorded scale back; enabling starts the pulse from it again.
    AdvanceSeconds(0.2);
    // Reached 0.2 s into a downward half, so the scale lies between the two ends and the exact 0.9
    // afterwards can't come from the tween having just arrived there.
    tween->SetEnabled(false);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.9f);
    EXPECT_FALSE(tween->TweenInstance());
    // Time passes while disabled to show that nothing still drives the scale.
    AdvanceSeconds(0.4);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.9f);
    tween->SetEnabled(true);
    EXPECT_FLOAT_EQ(transform.LocalScale().x, 0.9f);
    AdvanceSeconds(0.25);
    EXPECT_NEAR(transform.LocalScale().x, 0.9f + 0.2f * 0.75f, 1e-4f);
}

// The angle about z of a rotation that turns about z alone, in (-180, 180].
float AngleAboutZ(const Engine::Quaternion& rotation) {
    // Turns the x axis and measures where it lands. A turn of -90 degrees sends (1, 0, 0) to (0,
    // -1, 0), and atan2(-1, 0) is -90 degrees. Whole turns are lost, so -216 degrees reads as 144.
    const Engine::Vector3 right = rotation * Engine::Vector3(1.0f, 0.0f, 0.0f);
    return std::atan2(right.y, right.x) * Engine::Math::kRad2Deg;
}

TEST_F(LoopingTweens, TheRotateTweenTurnsThroughMinus360DegreesEveryHalfSecondFromTheRecordedAngles) {
    auto* tween = MakeElement<FUI::UIRotateTween>();
    Engine::Transform& transform = tween->GetTransform();
    // Linear: a tenth of a second (6 frames) is a fifth of a turn, clockwise (negative about z).
    const struct {
        // Counted from the start of the tween, not from the previous entry. The loop steps the
        // difference, for example 36 - 24 = 12 frames for the fifth entry.
        int frame;
        // A frame turns by -12 degrees, wrapped by AngleAboutZ: 18 frames are -216, read as 144,
        // and 72 frames are -864, read as -144 after two whole turns. The last two entries lie
        // beyond the first loop of 30 frames and so check that it repeats without a jump.
        float degrees;
    } steps[] = {{6, -72.0f}, {12, -144.0f}, {18, 144.0f}, {24, 72.0f}, {36, -72.0f}, {72, -144.0f}};
    int now = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.frame);
        StepFrames(step.frame - now);
        now = step.frame;
        EXPECT_NEAR(AngleAboutZ(transform.LocalRotation()), step.degrees, 0.05f);
    }
    // Stopped at -144 degrees, so an angle of 0 afterwards means that the recorded rotation was
    // put back.
    tween->SetEnabled(false);
    EXPECT_NEAR(AngleAboutZ(transform.LocalRotation()), 0.0f, 1e-3f);
}

class ScreenFit : public ViewKitFixture {};

TEST_F(ScreenFit, AVeryTallScreenPullsEveryScreenRootInsideTheSafeAreaAndAnOrdinaryOneIsLeftAlone) {
    // Both screens lose 100 pixels below and 100 above, since 2400 - 100 - 2200 and 1920 - 100 -
    // 1720 are both 100. What separates them is the shape of the screen, so the safe area alone
    // must not trigger the fitting.
    const struct {
        int width, height;
        Engine::Rect safe;
        bool acts;
    } cases[] = {{1080, 2400, {0, 100, 1080, 2200}, true}, {1080, 1920, {0, 100, 1080, 1720}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        StartEngine();
        Engine::Screen::SetSize(c.width, c.height);
        Engine::Screen::SetSafeArea(c.safe);
        std::vector<Engine::GameObject*> screens;
        Kit([&](Engine::GameObject& kit) {
            // Added while the kit is still inactive, so it wakes together with the screens that
            // are built after it.
            kit.AddComponent<FUI::UltraWideScreenSupport>();
            screens.push_back(Screen("MainMenuCanvas", kit));
            screens.push_back(Screen("SettungsCanvas", kit));
        });
        StepFrames(1);
        for (Engine::GameObject* screen : screens) {
            auto* root = RootOf(*screen).GetComponent<Engine::UI::RectTransform>();
            // h = 1920 (reference height), H = 2400: 1920 x 100 / 2400 below, 1920 x (200 / 2 / 2400) above.
            EXPECT_NEAR(root->OffsetMin().y, c.acts ? 80.0f : 0.0f, 1e-3f);
            EXPECT_NEAR(root->OffsetMax().y, c.acts ? -80.0f : 0.0f, 1e-3f);
            EXPECT_FLOAT_EQ(root->OffsetMin().x, 0.0f);
        }
    }
    // Maps a value linearly from one range to another: 5 is half way through 0 to 10, and so 150
    // in 100 to 200. The second range may run backwards: 0.25 of the way from 1 to -1 is 0.5.
    EXPECT_FLOAT_EQ(FUI::UltraWideScreenSupport::ToAnotherSystemValue(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(FUI::UltraWideScreenSupport::ToAnotherSystemValue(0.25f, 0.0f, 1.0f, 1.0f, -1.0f), 0.5f);
}

TEST_F(ScreenFit, TheSafeAreaBecomesTheAnchorsOfItsElement) {
    // Anchors are the edges of the safe area divided by the 1080 x 1920 screen. In the second case
    // 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95; in the third 54 / 1080 = 0.05 and (54 + 972)
    // / 1080 = 0.95.
    const struct {
        Engine::Rect safe;
        Engine::Vector2 min, max;
    } cases[] = {{{0, 0, 1080, 1920}, {0, 0}, {1, 1}}, {{0, 96, 1080, 1728}, {0, 0.05f}, {1, 0.95f}}, {{54, 0, 972, 1920}, {0.05f, 0}, {0.95f, 1}}};
    for (const auto& c : cases) {
        Engine::Screen::SetSafeArea(c.safe);
        Engine::GameObject* object = Element("Hud", nullptr);
        auto* rect = object->GetComponent<Engine::UI::RectTransform>();
        // Neither value is expected in any case, so a component that left an anchor alone would
        // fail. No frame is stepped before the checks: the anchors must be written as the
        // component is added.
        rect->SetAnchors(Engine::Vector2(0.3f), Engine::Vector2(0.6f));
        object->AddComponent<FUI::UISafeArea>();
        EXPECT_NEAR(rect->AnchorMin().x, c.min.x, 1e-6f);
        EXPECT_NEAR(rect->AnchorMin().y, c.min.y, 1e-6f);
        EXPECT_NEAR(rect->AnchorMax().x, c.max.x, 1e-6f);
        EXPECT_NEAR(rect->AnchorMax().y, c.max.y, 1e-6f);
    }
}

TEST_F(ScreenFit, ASafeAreaWithoutARectangleIsReportedAndRemovesItsObject) {
    Engine::GameObject* object = Engine::GameObject::Create("Plain");
    object->AddComponent<FUI::UISafeArea>();
    // Taken before the frame that removes the object. It turns false once the object is gone,
    // which the raw pointer could not show.
    Engine::Ref<Engine::GameObject> ref(object);
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "<b>[UISafeArea]:</b> Cannot apply safe area - no RectTransform found."), 1);
}

class CurveMovement : public ViewKitFixture {
protected:
    void SetUp() override {
        ViewKitFixture::SetUp();
        Mover = Engine::GameObject::Create("Particles")->AddComponent<FUI::UIBaseParticles>();
        System = Engine::GameObject::Create("Coins")->AddComponent<Engine::ParticleSystem>();
        // Otherwise the system's own simulation could shift the particles between steps and spoil
        // the exact positions compared below.
        System->SetEnabled(false); // moved by the routine alone
        std::vector<Engine::ParticleSystem::Particle> particles(3);
        for (int i = 0; i < 3; ++i) {
            particles[i].Position = Starts[i];
            particles[i].Color = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
            // Far longer than a test runs, so no particle expires on the way.
            particles[i].RemainingLifetime = 100.0f;
        }
        System->SetParticles(particles);
        StepFrames(1); // the routines start inside a frame, as a view's handler would start them
    }
    // The depth of 5 differs from the 0 used during the movement and from the depths in Ends, so a
    // z value tells which phase wrote it.
    const std::vector<Engine::Vector3> Starts{{100, 100, 5}, {200, 100, 5}, {300, 100, 5}};
    const std::vector<Engine::Vector3> Ends{{500, 900, 1}, {500, 900, 2}, {500, 900, 3}};
    const std::vector<Engine::Color32> Blue{{0, 0, 255, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}};
    FUI::UIBaseParticles* Mover = nullptr;
    Engine::ParticleSystem* System = nullptr;
};

TEST_F(CurveMovement, WithNoDurationTheParticlesAreAtTheirEndsAtOnceAndTheCallbackRuns) {
    int called = 0;
    // No frame is stepped between this call and the checks: with a duration of 0 the routine
    // finishes, and calls back, before CurveMovement returns. The two frames at the end show that
    // the callback does not run again.
    Mover->CurveMovement(*System, 3, Engine::Vector3(0, 300, 0), Ends, Blue, 0.0f, [&] { ++called; });
    EXPECT_EQ(called, 1);
    ASSERT_EQ(System->Particles().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(System->Particles()[i].Position, Ends[i]);
    EXPECT_FALSE(System->IsPlaying());
    EXPECT_FALSE(System->GetGameObject().ActiveSelf());
    StepFrames(2);
    EXPECT_EQ(called, 1);
}

TEST_F(CurveMovement, TheParticlesFollowQuadraticCurvesInThePlaneWhileTheirColoursBlend) {
    int called = 0;
    const Engine::Vector3 offset(0, 300, 0);
    // Moves two of the three particles, leaving the third to show that the count is respected.
    Mover->CurveMovement(*System, 2, offset, Ends, Blue, 0.5f, [&] { ++called; });
    // The first step ran inside the call, at t = 0: the particles are where they were, in the plane.
    EXPECT_EQ(System->Particles()[0].Position, Engine::Vector3(100, 100, 0));
    StepFrames(15); // the 16th step is at t = 15 / 60 / 0.5 = 0.5
    for (int i = 0; i < 2; ++i) {
        // A quadratic curve at t = 0.5 weighs start, control point and end by 0.25, 0.5 and 0.25,
        // with the control point at start + offset. For the first particle x = 25 + 50 + 125 = 200
        // and y = 25 + 200 + 225 = 450.
        const Engine::Vector3 expected = 0.25f * Starts[i] + 0.5f * (Starts[i] + offset) + 0.25f * Ends[i];
        EXPECT_NEAR(System->Particles()[i].Position.x, expected.x, 0.01f);
        EXPECT_NEAR(System->Particles()[i].Position.y, expected.y, 0.01f);
        EXPECT_FLOAT_EQ(System->Particles()[i].Position.z, 0.0f);
        // Red falls from 1 to 0 while blue rises from 0 to 1, so both are at 0.5 half way.
        EXPECT_NEAR(System->Particles()[i].Color.r, 0.5f, 1e-3f);
        EXPECT_NEAR(System->Particles()[i].Color.b, 0.5f, 1e-3f);
    }
    EXPECT_EQ(System->Particles()[2].Position, Starts[2]); // beyond the count: left alone
    EXPECT_EQ(called, 0);
    // Fifteen more frames would give exactly t = 1; the sixteenth goes past it, so rounding can't
    // leave the routine unfinished.
    StepFrames(16);
    EXPECT_EQ(called, 1);
    // Compares the depth as well: the particle leaves the plane z = 0 and ends at its own z = 2.
    EXPECT_EQ(System->Particles()[1].Position, Ends[1]);
    EXPECT_FALSE(System->GetGameObject().ActiveSelf());
}

} // namespace
