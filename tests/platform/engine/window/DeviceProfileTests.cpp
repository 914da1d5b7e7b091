/*
 * Tests the parser for a simulated device written as width, height, density and an optional safe
 * area. Parse returns either a profile or a problem text, and the profile then computes the safe
 * area for a window of a given size. The first test works through good input, the second a table
 * of malformed ones with the part of the message each must produce.
 */
#include "engine/window/DeviceProfile.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

TEST(DeviceProfile, AWellFormedDeviceGivesItsSizeDensityAndSafeAreaFromTheBottomLeft) {
    auto device = DeviceProfile::Parse("1080x2400@3,safe=0,120,1080,2100");
    ASSERT_TRUE(device) << device.Problem();
    EXPECT_EQ(device->Width, 1080);
    EXPECT_EQ(device->Height, 2400);
    // Density 3 counts in units of 160 dots per inch, and 3 * 160 = 480.
    EXPECT_FLOAT_EQ(device->Dpi(), 480.0f);
    // 120 pixels of notch at the top, 180 left at the bottom.
    const Rect full = device->SafeAreaOn(1080, 2400);
    EXPECT_FLOAT_EQ(full.X, 0.0f);
    // The text measures y down from the top, but the Rect measures up from the bottom: 2400 - 120
    // - 2100 = 180.
    EXPECT_FLOAT_EQ(full.Y, 180.0f);
    EXPECT_FLOAT_EQ(full.Width, 1080.0f);
    EXPECT_FLOAT_EQ(full.Height, 2100.0f);
    const Rect half = device->SafeAreaOn(540, 1200); // a window scaled down to fit the desktop
    // The area scales with the window, so at half size 180 becomes 90 and 2100 becomes 1050.
    EXPECT_FLOAT_EQ(half.Y, 90.0f);
    EXPECT_FLOAT_EQ(half.Height, 1050.0f);

    auto plain = DeviceProfile::Parse("720x1600@2.75");
    ASSERT_TRUE(plain) << plain.Problem();
    EXPECT_FLOAT_EQ(plain->Density, 2.75f);
    const Rect whole = plain->SafeAreaOn(720, 1600);
    EXPECT_FLOAT_EQ(whole.Y, 0.0f);
    EXPECT_FLOAT_EQ(whole.Height, 1600.0f) << "without safe= the whole screen is safe";
}

TEST(DeviceProfile, AnythingElseIsRefusedSayingWhatIsWrong) {
    // The rows cover the form, then the size, the density and the safe area. A twenty-digit height
    // is refused as a number before any range check. An area from 300 with height 2160 ends at
    // 2460, below a 2400 screen. The row starting at 2147483647 must be refused too, although
    // adding its width would not fit a 32-bit int.
    const struct {
        const char* Text;
        const char* Says;
    } cases[] = {
        {"", "it is empty"},
        {"1080x2400", "is not WIDTHxHEIGHT@DENSITY"},
        {"1080*2400@3", "is not WIDTHxHEIGHT@DENSITY"},
        {"1080x@3", "is not two whole numbers"},
        {"10.5x2400@3", "is not two whole numbers"},
        {"-1080x2400@3", "is not two whole numbers"},
        {"1080x2400 @3", "is not two whole numbers"},
        {"0x2400@3", "outside 1 to 8192"},
        {"1080x99999@3", "outside 1 to 8192"},
        {"1080x99999999999999999999@3", "is not two whole numbers"},
        {"1080x2400@", "density \"\""},
        {"1080x2400@0", "from 0.5 to 8"},
        {"1080x2400@nan", "from 0.5 to 8"},
        {"1080x2400@3x", "from 0.5 to 8"},
        {"1080x2400@3,notch=1", "is not safe=X,Y,W,H"},
        {"1080x2400@3,safe=0,120,1080", "four numbers"},
        {"1080x2400@3,safe=0,120,1080,2160,5", "four numbers"},
        {"1080x2400@3,safe=0,-120,1080,2160", "\"-120\" is not a whole number"},
        {"1080x2400@3,safe=0,120,0,2160", "the safe area is empty"},
        {"1080x2400@3,safe=0,300,1080,2160", "reaches outside the 1080x2400 screen"},
        {"1080x2400@3,safe=2147483647,0,1080,2160", "reaches outside"},
        {"1080x2400@3,", "is not safe=X,Y,W,H"},
    };
    for (const auto& c : cases) {
        auto device = DeviceProfile::Parse(c.Text);
        ASSERT_FALSE(device) << c.Text;
        EXPECT_NE(device.Problem().find(c.Says), std::string::npos) << c.Text << ": " << device.Problem();
        // rfind with position 0 looks only at the start of the text, so this asks whether the
        // message begins with the expected form.
        EXPECT_EQ(device.Problem().rfind("a device as WIDTHxHEIGHT@DENSITY", 0), 0u) << "it says the form first";
    }
}

} // namespace
