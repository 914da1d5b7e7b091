/*
 * Schedules screenshots on the window backend, lets the runtime run until it quits by itself and
 * then examines the files on disk. The scenes are UI images that fill the screen, so a pixel's
 * colour tells which way up the picture is or which frame it holds. Each run gets a limit above
 * the last scheduled frame, so a missing quit shows as a wrong result instead of a test that never
 * ends.
 */
#include "RenderFixture.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace Engine;

namespace {

class ScreenshotTest : public Testing::RenderFixture {
protected:
    void TearDown() override {
        std::error_code ignored;
        // A missing file is no error here, since a test may end without having written one.
        std::filesystem::remove(path, ignored);
        RenderFixture::TearDown();
    }
    std::string path = (std::filesystem::temp_directory_path() / ("tessaroid-shot-" + std::to_string(::getpid()) + ".png")).string();
};

TEST_F(ScreenshotTest, TheChosenFrameIsSavedAsAPngOfTheWindowTopRowFirstAndTheAppQuits) {
    // Red over the top half of the screen, green under it, so a file saved upside down shows.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UI::Canvas>();
    const Color halves[] = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    for (int i = 0; i < 2; ++i) {
        GameObject* object = GameObject::Create("Half");
        object->GetTransform().SetParent(&canvas->GetTransform(), false);
        auto* image = object->AddComponent<UI::Image>();
        image->SetColor(halves[i]);
        // Anchors are shares of the parent with y growing upwards: the red half spans 0.5 to 1 and
        // the green one 0 to 0.5. With a size delta of zero the image fills exactly that span.
        image->Rect().SetAnchors({0, i == 0 ? 0.5f : 0.0f}, {1, i == 0 ? 1.0f : 0.5f});
        image->Rect().SetSizeDelta({0, 0});
    }
    Backend().ScheduleScreenshot(path, 3);
    const int frames = Runtime().Run(10);

    EXPECT_EQ(frames, 3) << "the app quits after the frame it saved";
    ASSERT_EQ(Backend().Screenshot(), WindowBackend::ScreenshotState::Saved) << Backend().ScreenshotProblem();
    std::ifstream in(path, std::ios::binary);
    // The extra brackets around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The comparison below reads eight bytes, so a shorter file has to stop the test here.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));

    int width = 0, height = 0, channels = 0;
    // The final 3 asks for RGB whatever the file stores, so the offsets below can count three
    // bytes to a pixel.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "the file decodes as a PNG";
    EXPECT_EQ(width, Screen::Width());
    EXPECT_EQ(height, Screen::Height());
    const stbi_uc* topRow = pixels + static_cast<size_t>(width / 2) * 3;
    // The last row starts after height - 1 full rows; half a width further on is its middle pixel.
    const stbi_uc* bottomRow = pixels + (static_cast<size_t>(height - 1) * static_cast<size_t>(width) + static_cast<size_t>(width / 2)) * 3;
    EXPECT_EQ(topRow[0], 255);
    EXPECT_EQ(topRow[1], 0);
    EXPECT_EQ(bottomRow[0], 0);
    EXPECT_EQ(bottomRow[1], 255);
    stbi_image_free(pixels);
}

TEST_F(ScreenshotTest, SeveralFramesAreSavedInOneRunEachWithItsOwnPictureAndTheAppQuitsAfterTheLast) {
    // The screen's red level counts the frames, so each file tells which frame it holds.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UI::Canvas>();
    GameObject* object = GameObject::Create("Counter");
    object->GetTransform().SetParent(&canvas->GetTransform(), false);
    auto* image = object->AddComponent<UI::Image>();
    image->Rect().SetAnchors({0, 0}, {1, 1});
    image->Rect().SetSizeDelta({0, 0});
    // Frame 2 gets red 80 and frame 4 gets 160. Up to frame 6 (240) the level stays below 255, so
    // the scheduled frames cannot be clipped. The callback holds a plain pointer, so the image
    // must live as long as the loop may call it.
    Runtime().LoopList(LoopTiming::Update)->Add([image] { image->SetColor({Time::FrameCount() * 40 / 255.0f, 0, 0, 1}); });
    const std::string early = path + ".early.png";
    // Scheduled out of order: the later one first.
    Backend().ScheduleScreenshot(path, 4);
    Backend().ScheduleScreenshot(early, 2);
    const int frames = Runtime().Run(10);
    // The save at frame 2 must not end the run; only the later one does, though it was scheduled
    // first.
    EXPECT_EQ(frames, 4);
    ASSERT_EQ(Backend().Screenshot(), WindowBackend::ScreenshotState::Saved) << Backend().ScreenshotProblem();

    const struct {
        // A reference to a string declared outside the table, which therefore has to outlive it.
        const std::string& File;
        int Red;
    } shots[] = {{early, 80}, {path, 160}};
    for (const auto& shot : shots) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(shot.File.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr) << shot.File;
        // The image covers the whole screen, so the first pixel speaks for the frame. Neighbouring
        // frames lie 40 apart, far more than the tolerance of 2.
        EXPECT_NEAR(pixels[0], shot.Red, 2) << shot.File;
        stbi_image_free(pixels);
    }
    std::error_code ignored;
    std::filesystem::remove(early, ignored);
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenIsReportedAndStillEndsTheRun) {
    // The parent folder does not exist, so the file cannot be created.
    Backend().ScheduleScreenshot((std::filesystem::temp_directory_path() / "no-such-folder" / "shot.png").string(), 2);
    Runtime().Run(5);
    EXPECT_EQ(Backend().Screenshot(), WindowBackend::ScreenshotState::Failed);
    EXPECT_NE(Backend().ScreenshotProblem().find("no-such-folder"), std::string::npos) << Backend().ScreenshotProblem();
    // Tells a run ended by a quit from one that merely used up its five frames.
    EXPECT_TRUE(Runtime().QuitRequested());
    // Exactly one entry: the failure is logged once and not repeated in later frames.
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "Screenshot not saved"), 1);
}

} // namespace
