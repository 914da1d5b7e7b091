/*
 * Drives the input manager with injected pointer events and checks the values, active flags and
 * centres of its static and dynamic joysticks. Each test calls StartInput first, because that
 * builds the canvas and activates the manager, and then presses, moves and releases the pointer.
 * The static centre stays put during a drag, while the dynamic centre is pulled along once the
 * finger is more than 180 pixels away. Expected values follow (distance - 10) / (150 - 10) along
 * the finger's direction, with the distances scaled down on the smaller screen.
 */
#include "InputFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace InputTests {

namespace {

// Joystick values come out of float division, so they are compared within a tolerance; centres are
// mostly compared exactly.
void ExpectNear(const Vector2& actual, const Vector2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// For example, offset {60, 80} is 100 long, so the value has length (100 - 10) / 140 and direction
// (0.6, 0.8).
struct DeflectionCase {
    int Width, Height;
    Vector2 Offset;   // finger from the touch-down point
    Vector2 Expected; // both joysticks' value
};

class JoystickDeflection : public InputFixture, public ::testing::WithParamInterface<DeflectionCase> {};

const Vector2 kCentre(540, 640);

} // namespace

// Both joysticks take the touch-down point as their centre; the value is zero inside the dead zone,
// then grows linearly to length 1 at full deflection, and stays there beyond it.
TEST_P(JoystickDeflection, ValueRampsFromTheDeadZoneToFullDeflection) {
    const DeflectionCase c = GetParam();
    MInput& input = StartInput(c.Width, c.Height);
    PointerDown(kCentre);
    // The active flags are expected even where the value is zero, so a drag must have begun before
    // the finger settles inside the dead zone.
    PointerMove(kCentre + Vector2(25, 25)); // past the event system's drag threshold
    PointerMove(kCentre + c.Offset);
    ExpectNear(input.CurrentStaticJoystickInput.Value(), c.Expected, "static");
    // Offset {-160, 120} is 200 long, beyond the 180 allowed, so the dynamic centre takes a step
    // of 7. It moves straight towards the finger and still leaves 193, so direction and full
    // deflection are unchanged.
    ExpectNear(input.CurrentDynamicJoystickInput.Value(), c.Expected, "dynamic");
    EXPECT_TRUE(input.StaticJoystickInputActive.Value());
    EXPECT_TRUE(input.DynamicJoystickInputActive.Value());
    EXPECT_EQ(input.StaticJoystickInputStartPoint.Value(), kCentre);
}

// 1080 x 1920: dead zone 10, full deflection 150. 720 x 1280 (area factor 4/9): 4.44 and 66.67.
INSTANTIATE_TEST_SUITE_P(
    Deflections, JoystickDeflection,
    ::testing::Values(DeflectionCase{1080, 1920, {9, 0}, {0, 0}}, DeflectionCase{1080, 1920, {0, -9.9f}, {0, 0}},
                      DeflectionCase{1080, 1920, {80, 0}, {0.5f, 0}}, DeflectionCase{1080, 1920, {0, -80}, {0, -0.5f}},
                      DeflectionCase{1080, 1920, {60, 80}, {0.6f * 90 / 140, 0.8f * 90 / 140}},
                      DeflectionCase{1080, 1920, {150, 0}, {1, 0}}, DeflectionCase{1080, 1920, {-160, 120}, {-0.8f, 0.6f}},
                      DeflectionCase{720, 1280, {5, 0}, {(5 - 40.0f / 9) / (600.0f / 9 - 40.0f / 9), 0}},
                      DeflectionCase{720, 1280, {0, 40}, {0, (40 - 40.0f / 9) / (600.0f / 9 - 40.0f / 9)}},
                      DeflectionCase{720, 1280, {-70, 0}, {-1, 0}}));

TEST_F(InputFixture, ReleasingEndsBothJoysticksAndZeroesTheirValues) {
    MInput& input = StartInput();
    PointerDown({300, 300});
    PointerMove({400, 300});
    // A deflection of 100 pixels gives 90 / 140, so the zeroes after the release are a real
    // change.
    ASSERT_GT(input.CurrentStaticJoystickInput.Value().x, 0.0f);
    ASSERT_GT(input.CurrentDynamicJoystickInput.Value().x, 0.0f);
    PointerUp({400, 300});
    EXPECT_EQ(input.CurrentStaticJoystickInput.Value(), Vector2(0, 0));
    EXPECT_EQ(input.CurrentDynamicJoystickInput.Value(), Vector2(0, 0));
    EXPECT_FALSE(input.StaticJoystickInputActive.Value());
    EXPECT_FALSE(input.DynamicJoystickInputActive.Value());

    // A tap without movement never activates them.
    Tap({700, 700});
    EXPECT_FALSE(input.StaticJoystickInputActive.Value());
    // Both centres move to the new touch-down point even though neither joystick becomes active.
    EXPECT_EQ(input.StaticJoystickInputStartPoint.Value(), Vector2(700, 700));
    EXPECT_EQ(input.DynamicJoystickInputStartPoint.Value(), Vector2(700, 700));
}

TEST_F(InputFixture, APresetAnchorIsTheStaticCentreAndTheValueStartsAtTouchDown) {
    GameObject* anchorObject = nullptr;
    // The anchor is created inside the callback because it needs the canvas, which StartInput has
    // built by then, and must be assigned before the manager is activated.
    MInput& input = StartInput(1080, 1920, [&](MInput& in) {
        anchorObject = GameObject::Create("PresetAnchor", &Canvas->GetTransform());
        auto* anchor = anchorObject->AddComponent<UI::RectTransform>();
        anchor->SetAnchoredPosition({300, 400});
        Setting<bool>(in, "_usePresetAnchorPosition") = true;
        Setting<Ref<UI::RectTransform>>(in, "_presetAnchor") = anchor;
    });
    EXPECT_TRUE(input.StaticJoystickUsePresetAnchorPosition());
    // The centre is already published before any pointer event.
    EXPECT_EQ(input.StaticJoystickInputStartPoint.Value(), Vector2(300, 400));

    PointerDown({380, 400});
    EXPECT_TRUE(input.StaticJoystickInputActive.Value()) << "active from touch-down, before any drag";
    // The finger lands 80 to the right of the anchor, so the value is (80 - 10) / 140 = 0.5 at
    // once.
    ExpectNear(input.CurrentStaticJoystickInput.Value(), {0.5f, 0}, "at touch-down");
    // This is 150 straight below the anchor, which is exactly full deflection.
    PointerMove({300, 250});
    ExpectNear(input.CurrentStaticJoystickInput.Value(), {0, -1}, "dragged");
    EXPECT_EQ(input.StaticJoystickInputStartPoint.Value(), Vector2(300, 400)) << "the touch-down point is not the centre";
    PointerUp({300, 250});
    EXPECT_FALSE(input.StaticJoystickInputActive.Value());
    EXPECT_EQ(input.CurrentStaticJoystickInput.Value(), Vector2(0, 0));
}

TEST_F(InputFixture, WithoutSmoothMovementTheDynamicCentreJumpsToHalfTheMaximumBehindTheFinger) {
    MInput& input = StartInput(1080, 1920, [](MInput& in) { Setting<bool>(in, "_useSmoothAnchorMovement") = false; });
    PointerDown({300, 500});
    PointerMove({470, 500}); // 170: within the 180 allowed
    EXPECT_EQ(input.DynamicJoystickInputStartPoint.Value(), Vector2(300, 500));
    PointerMove({600, 500}); // 300: the centre jumps to 90 behind the finger
    EXPECT_EQ(input.DynamicJoystickInputStartPoint.Value(), Vector2(510, 500));
    // The jump leaves the finger 600 - 510 = 90 from the centre, so the value drops to (90 - 10) /
    // 140 instead of staying at 1.
    ExpectNear(input.CurrentDynamicJoystickInput.Value(), {80.0f / 140, 0}, "90 from the new centre");
    StepFrames(10);
    EXPECT_EQ(input.DynamicJoystickInputStartPoint.Value(), Vector2(510, 500)) << "no creeping";
    ExpectNear(input.CurrentStaticJoystickInput.Value(), {1, 0}, "the static centre stays put");
}

TEST_F(InputFixture, WithSmoothMovementTheDynamicCentreCreepsAFixedStepPerFrameUntilWithinReach) {
    MInput& input = StartInput();
    SetFrameStep(0.05); // the step is per frame, whatever the frame time
    PointerDown({300, 500});
    PointerMove({600, 500}); // 300 from the centre, 120 beyond the 180 allowed
    EXPECT_FLOAT_EQ(input.DynamicJoystickInputStartPoint.Value().x, 307.0f) << "one step in the frame of the drag";
    ExpectNear(input.CurrentDynamicJoystickInput.Value(), {1, 0}, "full deflection");
    // Sixteen steps of 7 take the centre from 307 to 419. That is 181 from the finger, still one
    // pixel too far, so exactly one more step follows.
    StepFrames(16);
    EXPECT_FLOAT_EQ(input.DynamicJoystickInputStartPoint.Value().x, 419.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(input.DynamicJoystickInputStartPoint.Value().x, 426.0f) << "174 from the finger: within reach";
    StepFrames(10);
    EXPECT_FLOAT_EQ(input.DynamicJoystickInputStartPoint.Value().x, 426.0f);
    EXPECT_FLOAT_EQ(input.DynamicJoystickInputStartPoint.Value().y, 500.0f);

    // Only a drag in progress pulls the centre.
    PointerUp({600, 500});
    PointerDown({100, 500});
    PointerMove({400, 500});
    EXPECT_FLOAT_EQ(input.DynamicJoystickInputStartPoint.Value().x, 107.0f) << "the touch-down point is the new centre";
    PointerUp({400, 500});
    // The finger was released 293 from the centre, so the centre would keep creeping here if the
    // release did not stop it.
    StepFrames(5);
    EXPECT_FLOAT_EQ(input.DynamicJoystickInputStartPoint.Value().x, 107.0f);
}

} // namespace InputTests
