/*
 * Checks the manager's settings and its press, tap, drag and hold output, from start-up scaling to
 * disabling and enabling. Tests start the manager through StartInput, and those concerned with
 * order then call RecordCommands, which appends each fired command to Events. Subscribing has to
 * come before the first pointer event, or early commands such as holdStarted would be missed.
 * Time-based tests set the frame step themselves, since each injected event also advances a frame.
 */
#include "InputFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using ::testing::ElementsAre;

namespace InputTests {

namespace {

// Runs parallel to kAuthored: entry i here names the setting whose unscaled value is entry i
// there, so both arrays must be edited together.
constexpr const char* kScaledDistances[] = {"_sJoystickMinInputDistanceFromAnchor", "_sJoystickMaxInputDistanceFromAnchor",
                                            "_dJoystickMinInputDistanceFromAnchor", "_dJoystickMaxInputDistanceFromAnchor",
                                            "_anchorPointMaxDistance",              "_anchorPointVelocity"};
constexpr float kAuthored[] = {10, 150, 10, 150, 180, 7};

// Factor is the screen's area divided by that of 1080 x 1920. Turning the screen on its side keeps
// the area, so 1920 x 1080 still gives 1.
struct ScreenCase {
    int Width, Height;
    float Factor;
};

class InputScaling : public InputFixture, public ::testing::WithParamInterface<ScreenCase> {};

} // namespace

TEST_P(InputScaling, JoystickDistancesFollowTheScreenAreaOnceAndSwipeSettingsStay) {
    const ScreenCase screen = GetParam();
    MInput& input = StartInput(screen.Width, screen.Height);
    // At 720 x 1280 the factor is 4/9, so the 180 maximum becomes 80 and the 150 deflection
    // becomes about 66.67.
    for (size_t i = 0; i < std::size(kScaledDistances); ++i)
        EXPECT_FLOAT_EQ(Setting<float>(input, kScaledDistances[i]), kAuthored[i] * screen.Factor) << kScaledDistances[i];
    EXPECT_EQ(Setting<float>(input, "_swipeResetDistance"), 100.0f);
    EXPECT_EQ(Setting<float>(input, "_horizontalSwipeSensitivity"), 0.7f);

    // Enabled again, the manager binds again but must not shrink its distances a second time.
    input.GetGameObject().SetActive(false);
    input.GetGameObject().SetActive(true);
    // A second scaling would show on the 720 x 1280 screen, where 80 would shrink to about 35.6;
    // with a factor of 1 it would go unnoticed.
    for (size_t i = 0; i < std::size(kScaledDistances); ++i)
        EXPECT_FLOAT_EQ(Setting<float>(input, kScaledDistances[i]), kAuthored[i] * screen.Factor) << kScaledDistances[i];
}

INSTANTIATE_TEST_SUITE_P(Screens, InputScaling,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f}, ScreenCase{720, 1280, 921600.0f / 2073600.0f},
                                           ScreenCase{1920, 1080, 1.0f}));

TEST_F(InputFixture, TheReferenceScreenScalesByExactlyOneAndAZeroMaximumBecomesOne) {
    MInput& input = StartInput(1080, 1920, [](MInput& in) {
        Setting<float>(in, "_sJoystickMaxInputDistanceFromAnchor") = 0.0f;
        Setting<float>(in, "_dJoystickMaxInputDistanceFromAnchor") = 0.0f;
    });
    // Compared exactly, not approximately, because a factor of exactly 1 must leave the settings
    // bit for bit as they were.
    EXPECT_EQ(Setting<float>(input, "_sJoystickMinInputDistanceFromAnchor"), 10.0f);
    EXPECT_EQ(Setting<float>(input, "_anchorPointVelocity"), 7.0f);
    EXPECT_EQ(Setting<float>(input, "_sJoystickMaxInputDistanceFromAnchor"), 1.0f);
    EXPECT_EQ(Setting<float>(input, "_dJoystickMaxInputDistanceFromAnchor"), 1.0f);
}

namespace {

// X values sit on and just beside the split: a tap at exactly the half width counts as left, and
// half a pixel more makes it right.
struct TapCase {
    int ScreenWidth;
    float X;
    const char* Side;
};

class InputTapSplit : public InputFixture, public ::testing::WithParamInterface<TapCase> {};

} // namespace

TEST_P(InputTapSplit, ATapRightOfTheIntegerHalfWidthIsARightTap) {
    const TapCase tap = GetParam();
    StartInput(tap.ScreenWidth, 1920);
    RecordCommands();
    Tap({tap.X, 700});
    // The side command follows the two general tap commands, and the release is reported last.
    EXPECT_THAT(Events, ElementsAre("holdStarted", "tap", fmt::format("tapAt {},700", tap.X), tap.Side, "holdReleased"));
}

INSTANTIATE_TEST_SUITE_P(Taps, InputTapSplit,
                         ::testing::Values(TapCase{1080, 0, "left"}, TapCase{1080, 540, "left"}, TapCase{1080, 540.5f, "right"},
                                           TapCase{1080, 1080, "right"},
                                           // 1081 / 2 is 540 in whole pixels: 540.5 is already right of it.
                                           TapCase{1081, 540.5f, "right"}, TapCase{1081, 540, "left"}));

TEST_F(InputFixture, AGestureRaisesItsCommandsInBindingOrderWithThePointerPositions) {
    StartInput();
    RecordCommands();
    PointerDown({100, 960});
    PointerMove({105, 960}); // under the event system's drag threshold: nothing yet
    PointerMove({130, 960});
    PointerMove({160, 950});
    PointerUp({160, 950});
    // The tap commands precede dragBegin, so a press that turns into a drag still counts as a tap.
    // The drag begins where the pointer crossed the threshold, not at the press, and that same
    // position is also reported as the first drag.
    EXPECT_THAT(Events, ElementsAre("holdStarted", "tap", "tapAt 100,960", "left", "dragBegin 130,960", "drag 130,960",
                                    "drag 160,950", "holdReleased", "dragEnd 160,950"));
}

TEST_F(InputFixture, HoldReportsTheGameTimeBetweenPressAndRelease) {
    MInput& input = StartInput();
    std::vector<float> held;
    auto subscription = input.OnHoldReleased.Subscribe([&](float seconds) { held.push_back(seconds); });
    SetFrameStep(0.25);
    EXPECT_FALSE(input.IsPressed.Value());
    PointerDown({300, 300});
    EXPECT_TRUE(input.IsPressed.Value());
    StepFrames(5);
    EXPECT_TRUE(input.IsPressed.Value());
    PointerUp({300, 300});
    EXPECT_FALSE(input.IsPressed.Value());
    // Five idle frames plus the frame of the release make six steps of 0.25 s, hence 1.5.
    EXPECT_THAT(held, ElementsAre(::testing::FloatEq(1.5f)));
    // The lambda refers to a local vector, so it must be detached before the test body ends.
    subscription->Dispose();
}

TEST_F(InputFixture, PointerMovementIsTheLastDragStepAndFallsBackToZero) {
    MInput& input = StartInput();
    SetFrameStep(0.001); // fine enough to see the 10 ms fall-back
    PointerDown({100, 100});
    PointerMove({130, 100});
    EXPECT_EQ(input.CurrentPointerMovement.Value(), Vector2(30, 0)) << "measured from the press";
    PointerMove({150, 110});
    EXPECT_EQ(input.CurrentPointerMovement.Value(), Vector2(20, 10));
    StepFrames(9);
    EXPECT_EQ(input.CurrentPointerMovement.Value(), Vector2(20, 10)) << "9 ms after the drag";
    StepFrames(1);
    EXPECT_EQ(input.CurrentPointerMovement.Value(), Vector2(0, 0)) << "10 ms after the drag";

    PointerMove({150, 140});
    // The earlier fall-back to zero does not move the reference point: 140 is compared with the
    // last dragged y of 110.
    EXPECT_EQ(input.CurrentPointerMovement.Value(), Vector2(0, 30)) << "measured from the last drag";
    PointerUp({150, 140});
    EXPECT_EQ(input.CurrentPointerMovement.Value(), Vector2(0, 0)) << "at once on release";
}

TEST_F(InputFixture, PointerMovementStaysWhileDragsArriveEveryFrame) {
    MInput& input = StartInput();
    PointerDown({100, 100});
    for (float x = 120; x <= 300; x += 20) {
        PointerMove({x, 100});
        EXPECT_EQ(input.CurrentPointerMovement.Value(), Vector2(20, 0)) << x;
    }
    // At the default frame step, a single frame without a drag is enough for the fall-back.
    StepFrames(1);
    EXPECT_EQ(input.CurrentPointerMovement.Value(), Vector2(0, 0));
}

TEST_F(InputFixture, ADisabledManagerHearsNothingAndListensAgainWhenEnabled) {
    MInput& input = StartInput();
    RecordCommands();
    // The recorder stays subscribed while the manager is off, so an empty list means that nothing
    // fired.
    input.SetEnabled(false);
    Tap({200, 200});
    EXPECT_TRUE(Events.empty());
    EXPECT_FALSE(input.IsPressed.Value());

    input.SetEnabled(true);
    Tap({200, 200});
    // Each command appears once, which shows that enabling again does not bind the input twice.
    EXPECT_THAT(Events, ElementsAre("holdStarted", "tap", "tapAt 200,200", "left", "holdReleased"));
}

} // namespace InputTests
