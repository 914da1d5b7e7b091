#include "InputFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace InputTests {

namespace {

enum class Axis { Horizontal, Vertical };

// A point on the axis under test, the other coordinate held in the middle of a 1080 x 1920 screen.
Vector2 Along(Axis axis, float value) { return axis == Axis::Horizontal ? Vector2(value, 960) : Vector2(540, value); }

class SwipeFixture : public InputFixture {
protected:
    // Pointer positions along the axis at which swipe commands fired, as "<command> <position>".
    std::vector<std::string> DragThrough(Axis axis, std::initializer_list<float> positions) {
        std::vector<std::string> swipes;
        for (float position : positions) {
            Events.clear();
            PointerMove(Along(axis, position));
            for (const std::string& event : Events)
                if (event.rfind("swipe", 0) == 0) swipes.push_back(fmt::format("{} {}", event, position));
        }
        return swipes;
    }
};

struct ThresholdCase {
    const char* Name;
    Axis Along;
    float Start;
    float Step; // pixels per frame, signed
    std::optional<float> SecondSensitivity;
    const char* Command;
    float FirstTravel, SecondTravel;
};

class SwipeThresholds : public SwipeFixture, public ::testing::WithParamInterface<ThresholdCase> {};

} // namespace

// A steady drag of 6 pixels per frame (180 pixels per half second, well above the stillness limit)
// fires its first swipe after 30 % of the screen width and each further one after 45 %, counted to
// the exact pixel; vertical swipes measure against the width too.
TEST_P(SwipeThresholds, ASteadyDragFiresAtTheFirstThresholdThenAtTheSecond) {
    const ThresholdCase c = GetParam();
    StartInput(1080, 1920, [&](MInput& input) {
        if (!c.SecondSensitivity) return;
        const char* name = c.Along == Axis::Horizontal ? "_secondHorizontalSwipeSensitivity" : "_secondVerticalSwipeSensitivity";
        Setting<float>(input, name) = *c.SecondSensitivity;
    });
    RecordCommands();
    PointerDown(Along(c.Along, c.Start));

    std::vector<float> fired;
    float position = c.Start;
    for (int frame = 0; frame < 600 && fired.size() < 2; ++frame) {
        position += c.Step;
        Events.clear();
        PointerMove(Along(c.Along, position));
        for (const std::string& event : Events) {
            if (event.rfind("swipe", 0) != 0) continue;
            EXPECT_EQ(event, c.Command) << "at " << position;
            fired.push_back(position);
        }
    }
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_FLOAT_EQ(std::abs(fired[0] - c.Start), c.FirstTravel);
    EXPECT_FLOAT_EQ(std::abs(fired[1] - fired[0]), c.SecondTravel);
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, SwipeThresholds,
    ::testing::Values(ThresholdCase{"Right", Axis::Horizontal, 20, 6, std::nullopt, "swipeRight", 324, 486},
                      ThresholdCase{"Left", Axis::Horizontal, 1070, -6, std::nullopt, "swipeLeft", 324, 486},
                      ThresholdCase{"Up", Axis::Vertical, 10, 6, std::nullopt, "swipeUp", 324, 486},
                      ThresholdCase{"Down", Axis::Vertical, 1900, -6, std::nullopt, "swipeDown", 324, 486},
                      // A second sensitivity of 0: the full width horizontally, the full height vertically.
                      ThresholdCase{"RightSecondZero", Axis::Horizontal, 10, 6, 0.0f, "swipeRight", 324, 1080},
                      ThresholdCase{"UpSecondZero", Axis::Vertical, 10, 6, 0.0f, "swipeUp", 324, 1920}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.Name); });

namespace {

struct AxisCase {
    const char* Name;
    Axis Along;
    const char* Forward;
    const char* Back;
};

class SwipeReversal : public SwipeFixture, public ::testing::WithParamInterface<AxisCase> {};

} // namespace

TEST_P(SwipeReversal, ReversingRestartsFromTheTurningPointWithTheFirstThreshold) {
    const AxisCase c = GetParam();
    StartInput();
    RecordCommands();
    PointerDown(Along(c.Along, 100));
    // 500 is the turning point: 323 pixels back from it is not yet a swipe, 324 is.
    EXPECT_THAT(DragThrough(c.Along, {200, 300, 424, 500, 450, 300, 177, 176}),
                ElementsAre(fmt::format("{} 424", c.Forward), fmt::format("{} 176", c.Back)));
}

INSTANTIATE_TEST_SUITE_P(Axes, SwipeReversal,
                         ::testing::Values(AxisCase{"Horizontal", Axis::Horizontal, "swipeRight", "swipeLeft"},
                                           AxisCase{"Vertical", Axis::Vertical, "swipeUp", "swipeDown"}),
                         [](const ::testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.Name); });

namespace {

struct PauseCase {
    const char* Name;
    int StillFrames;
    std::vector<std::string> Swipes;
};

class SwipeStillness : public SwipeFixture, public ::testing::WithParamInterface<PauseCase> {};

} // namespace

// After one swipe, the next needs 486 pixels; a finger that has moved under 100 pixels over the
// last half second starts over from where it rests, needing 324 again.
TEST_P(SwipeStillness, AFingerThatRestsStartsOverWithTheFirstThreshold) {
    const PauseCase c = GetParam();
    StartInput();
    RecordCommands();
    PointerDown({100, 960});
    std::vector<std::string> swipes = DragThrough(Axis::Horizontal, {200, 300, 424});
    StepFrames(c.StillFrames);
    // The first step after the rest is more than 100 pixels, so the stillness test stays quiet.
    for (const std::string& swipe : DragThrough(Axis::Horizontal, {550, 650, 747, 748, 800, 909, 910})) swipes.push_back(swipe);
    EXPECT_THAT(swipes, ElementsAreArray(c.Swipes));
}

INSTANTIATE_TEST_SUITE_P(Pauses, SwipeStillness,
                         ::testing::Values(PauseCase{"Moving", 0, {"swipeRight 424", "swipeRight 910"}},
                                           PauseCase{"Resting", 36, {"swipeRight 424", "swipeRight 748"}}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.Name); });

TEST_F(SwipeFixture, ResettingAnAxisRestartsItFromTheCurrentPointer) {
    MInput& input = StartInput();
    RecordCommands();
    PointerDown(Along(Axis::Horizontal, 100));
    EXPECT_THAT(DragThrough(Axis::Horizontal, {200, 424}), ElementsAre("swipeRight 424"));
    input.ResetHorizontalSwipe();
    EXPECT_THAT(DragThrough(Axis::Horizontal, {747, 748}), ElementsAre("swipeRight 748"));
}

} // namespace InputTests
