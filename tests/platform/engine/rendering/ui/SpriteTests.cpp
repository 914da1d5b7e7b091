/*
 * Checks the pictures that sprites draw with: the built-in shapes, PNG files and files that cannot
 * be read. Sprites are loaded through the asset database, and their pixels are then looked up by
 * texture key in the texture registry, whose rows run from the bottom up. The PNG tests write
 * their files into a temporary asset root, so the root must be set before anything is loaded and
 * put back afterwards. Failed textures are also drawn, to show that the image remains as plain
 * colour and the log stays short.
 */
#include "UiDrawFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/ui/BuiltinSprites.h"
#include "engine/ui/Image.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace Engine;
using namespace Engine::Rendering;
using namespace Engine::UI;
namespace fs = std::filesystem;

namespace {

// Assumes four bytes per pixel with alpha last. In an image 2 wide, pixel (1, 0) has its alpha at
// byte (0 * 2 + 1) * 4 + 3 = 7. Nothing checks the range, so x and y must lie inside the image.
uint8_t AlphaAt(const UiImagePixels& image, int x, int y) {
    return image.Pixels[(static_cast<size_t>(y) * image.Width + x) * 4 + 3];
}

TEST(BuiltinSpritesTest, ShapesAreWhiteWithAnAntialiasedEdge) {
    constexpr int r = BuiltinSprites::kRoundedRectSize, c = BuiltinSprites::kCircleSize;
    // One pixel to probe in a built-in texture. The last column speaks of the whole texture, so it
    // repeats across the rows of one key.
    struct Case {
        const char* Key;
        int X, Y;
        int Alpha;
        bool Antialiased; // some pixels are partly covered
    } cases[] = {
        {Sprite::kWhite, 0, 0, 255, false},
        {Sprite::kRoundedRect, r / 2, r / 2, 255, true},
        {Sprite::kRoundedRect, 0, 0, 0, true},         // outside the rounded corner
        {Sprite::kRoundedRect, r / 2, 0, 255, true},   // the straight edge reaches the border of the texture
        {Sprite::kRoundedRect, r - 1, r / 2, 255, true},
        {Sprite::kCircle, c / 2, c / 2, 255, true},
        {Sprite::kCircle, 0, 0, 0, true},
        {Sprite::kCircle, c - 1, c - 1, 0, true},
        {Sprite::kCircle, c / 2, 2, 255, true}, // just inside the bottom of the disc
    };
    // This test runs without a fixture, so it registers the engine's types itself before loading
    // anything.
    RegisterEngineTypes();
    for (const Case& test : cases) {
        const UiImagePixels* image = UiTextureRegistry::FindOrLoad(test.Key);
        ASSERT_NE(image, nullptr) << test.Key;
        ASSERT_EQ(image->Channels, 4);
        ASSERT_EQ(image->Pixels.size(), static_cast<size_t>(image->Width) * image->Height * 4);
        // Red must be 255 even where alpha is 0, as in the corners: colour from those pixels can
        // mix in when the edge is filtered, and a dark one would show as a fringe.
        EXPECT_EQ(image->Pixels[(static_cast<size_t>(test.Y) * image->Width + test.X) * 4], 255) << test.Key;
        EXPECT_EQ(AlphaAt(*image, test.X, test.Y), test.Alpha) << test.Key << " at " << test.X << "," << test.Y;
        // Counts pixels that are neither empty nor full: alpha modulo 255 is 0 for both 0 and 255
        // and nonzero for 1 to 254.
        int partial = 0;
        for (int y = 0; y < image->Height; ++y)
            for (int x = 0; x < image->Width; ++x) partial += AlphaAt(*image, x, y) % 255 != 0;
        EXPECT_EQ(partial > 0, test.Antialiased) << test.Key;
    }
    auto rounded = AssetDatabase::Load<Sprite>(Sprite::kRoundedRect);
    ASSERT_NE(rounded, nullptr);
    // A vector made from one number has it in all four parts, so the border is equal on each side.
    EXPECT_EQ(rounded->Border(), Vector4(BuiltinSprites::kRoundedRectBorder));
    EXPECT_GE(BuiltinSprites::kRoundedRectBorder, BuiltinSprites::kRoundedRectRadius) << "slices keep the corners whole";
}

// Points the asset database at a private folder for the length of a test. The folder is named
// after the process and the test, so tests running side by side do not touch each other's files.
class PngSpriteTest : public UiDrawTesting::UiDrawFixture {
protected:
    void SetUp() override {
        UiDrawFixture::SetUp();
        _root = fs::temp_directory_path() /
                ("tessaroid-sprites-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same name may have left behind.
        fs::remove_all(_root);
        fs::create_directories(_root / "ui");
        AssetDatabase::SetRoot(_root.string());
    }
    void TearDown() override {
        UiDrawFixture::TearDown();
        // The root is shared by the whole process, so it goes back to the default before the
        // folder is deleted.
        AssetDatabase::SetRoot("assets");
        fs::remove_all(_root);
    }
    // The temporary stream closes at the end of the statement, so the bytes are on file before a
    // load follows. Binary mode keeps line ends as given.
    void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(_root / path, std::ios::binary) << bytes;
    }

    fs::path _root;
};

TEST_F(PngSpriteTest, APngLoadsAsASpriteAndIsFoundByItsPath) {
    // 2 x 2, top row first as PNG stores it: red, green / blue, white.
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // The last argument is the length of a row in bytes, 2 pixels x 4; the function returns 0 on
    // failure.
    ASSERT_NE(stbi_write_png((_root / "ui/icon.png").string().c_str(), 2, 2, 4, pixels, 2 * 4), 0);
    Write("ui/panel.json", R"({"type": "Engine.Sprite", "fields": {"texture": "ui/icon.png", "border": [1, 0, 1, 0]}})");

    auto sprite = AssetDatabase::Load<Sprite>("ui/icon.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Texture(), "ui/icon.png");
    const UiImagePixels* image = UiTextureRegistry::FindOrLoad("ui/icon.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width, 2);
    EXPECT_EQ(image->Height, 2);
    EXPECT_EQ(image->Channels, 4);
    EXPECT_FALSE(image->DistanceField);
    // Bottom row first: blue, white, then red, green.
    const std::vector<uint8_t> expected = {0, 0, 255, 255, 255, 255, 255, 128, 255, 0, 0, 255, 0, 255, 0, 255};
    // Rows swap places but pixels keep their order within a row, so the half-transparent white
    // moves from the end to bytes 4 to 7.
    EXPECT_EQ(image->Pixels, expected);

    auto panel = AssetDatabase::Load<Sprite>("ui/panel.json");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Border(), Vector4(1, 0, 1, 0));
    Image* view = Add<Image>(*Root, "Panel", {0, 0}, {100, 100});
    view->SetSprite(panel);
    const UiDrawList list = Build();
    ASSERT_EQ(list.Canvases[0].Commands.size(), 1u);
    // The command carries the key of the texture, not the path of the JSON that describes the
    // sprite.
    EXPECT_EQ(list.Canvases[0].Commands[0].TextureKey, "ui/icon.png");
    EXPECT_TRUE(Log().EntriesAt(LogLevel::Error).empty());
}

TEST_F(PngSpriteTest, ADamagedPngGivesOneErrorAndDrawsAsPlainColour) {
    // A correct signature makes the file look like a PNG, so the failure comes from the content
    // that should follow.
    Write("ui/broken.png", "\x89PNG\r\n\x1a\n but nothing after the signature");
    EXPECT_EQ(AssetDatabase::Load<Sprite>("ui/broken.png"), nullptr);
    EXPECT_EQ(UiTextureRegistry::FindOrLoad("ui/broken.png"), nullptr);

    // A sprite naming a damaged or a missing file still draws, as the image's plain colour.
    Add<Image>(*Root, "Broken", {0, 0}, {50, 50})->SetSprite(std::make_shared<Sprite>("ui/broken.png"));
    Add<Image>(*Root, "Missing", {0, 0}, {50, 50})->SetSprite(std::make_shared<Sprite>("ui/missing.png"));
    for (int frame = 0; frame < 2; ++frame) {
        const UiDrawList list = Build();
        ASSERT_EQ(list.Canvases[0].Commands.size(), 1u);
        EXPECT_EQ(list.Canvases[0].Commands[0].TextureKey, "");
        // Both images fall back to the empty key and so merge: 2 quads x 6 indices.
        EXPECT_EQ(list.Canvases[0].Commands[0].IndexCount, 12u);
    }
    const auto errors = Log().EntriesAt(LogLevel::Error);
    // The broken file was already requested twice above and is drawn in two frames more, so a
    // failure has to be remembered and not tried and logged again.
    ASSERT_EQ(errors.size(), 2u) << "one for each file, however often it is drawn";
    EXPECT_NE(errors[0].Text.find("ui/broken.png"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[0].Text.find("PNG"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[1].Text.find("ui/missing.png"), std::string::npos) << errors[1].Text;
}

} // namespace
