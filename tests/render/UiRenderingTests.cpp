/*
 * Checks what screen-space UI leaves in a rendered frame. The tests place elements under a canvas,
 * render, and compare the pixels read back, and in places the counters in RenderStats, with values
 * worked out from the layout. SetUp makes the canvas, Add parents and places an element, and
 * RenderFrame returns the image that is probed. canvasObject is the shared state: a test that
 * restarts the engine for several values has to store a new canvas there before it adds elements.
 * The order of the Add calls matters, as later elements lie over earlier ones.
 */
#include "RenderFixture.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/gl/RenderStats.h"
#include "engine/rendering/ui/Fonts.h"
#include "engine/rendering/UiTextureRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::UI;
using Rendering::FrameImage;
using Rendering::RenderStats;

namespace {

// Screen-space UI over an empty scene: without a camera the frame is cleared to black.
class UiRenderingTest : public Testing::RenderFixture {
protected:
    // A skip raised in the base SetUp returns from that function alone, so the flag is checked
    // here before any object is created.
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
    }

    // An element at `position` (its bottom-left corner, in canvas units) of `size`.
    template <class T> T* Add(const Vector2& position, const Vector2& size, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create("Element");
        // Without a parent the element hangs directly under the canvas; a test passes one to put a
        // group in between.
        object->GetTransform().SetParent(&(parent ? parent : canvasObject)->GetTransform(), false);
        T* element = object->template AddComponent<T>();
        RectTransform& rect = element->Rect();
        // Both anchors sit on the parent's bottom-left corner, so the size delta is the size
        // itself and does not grow with the parent.
        rect.SetAnchors({0, 0}, {0, 0});
        // The pivot makes the position mean the bottom-left corner. With a pivot of 0.5 an element
        // 200 wide at x = 100 would span 0 to 200 instead of 100 to 300.
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return element;
    }

    // Floor gives the pixel that contains the point. A bare cast rounds towards zero, so -0.5
    // would land in column 0 instead of -1.
    static Color32 At(const FrameImage& frame, const Vector2& point) {
        return frame.Pixel(static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y)));
    }

    // Not owned here; it is the default parent for Add and has to belong to the engine that is
    // running now.
    GameObject* canvasObject = nullptr;
};

TEST_F(UiRenderingTest, AnImageCoversExactlyItsRectangle) {
    Image* image = Add<Image>({100, 200}, {150, 80});
    image->SetColor({0.9f, 0.2f, 0.1f, 1});
    const Rect rect = image->Rect().ScreenRect();

    const FrameImage& frame = RenderFrame();
    // Probes stay two pixels away from the edges, so a blended border pixel cannot decide the
    // result. The fixed 75 and 40 are half of 150 and 80, which puts the outside probes beside the
    // middle of a side.
    const struct Probe {
        Vector2 Offset; // from the rectangle's bottom-left corner
        bool Inside;
    } probes[] = {{{2, 2}, true},     {{rect.Width - 2, rect.Height - 2}, true}, {{rect.Width / 2, rect.Height / 2}, true},
                  {{-2, 40}, false},  {{rect.Width + 2, 40}, false},            {{75, -2}, false},
                  {{75, rect.Height + 2}, false}};
    for (const Probe& probe : probes) {
        const Color32 seen = At(frame, Vector2(rect.X, rect.Y) + probe.Offset);
        const Color expected = probe.Inside ? image->GetColor() : Color::Black();
        EXPECT_LE(Testing::ColorDistance(seen, expected), Testing::kColorTolerance)
            << "offset " << probe.Offset.x << ", " << probe.Offset.y << " saw " << Testing::Describe(seen);
    }
}

TEST_F(UiRenderingTest, ALabelDrawsItsTextInsideItsRectangle) {
    if (!Rendering::Fonts::Get(true)) GTEST_SKIP() << "the UI font is not installed";
    TextLabel* label = Add<TextLabel>({200, 600}, {320, 120});
    label->SetText("HELLO");
    label->SetFontSize(64);
    label->SetColor(Color::White());
    const Rect rect = label->Rect().ScreenRect();

    const FrameImage& frame = RenderFrame();
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.Height; ++y)
        for (int x = 0; x < frame.Width; ++x) {
            // White text on black makes the red channel enough. Faint edge pixels below half
            // brightness count neither as inside nor as outside.
            if (frame.Pixel(x, y).r < 128) continue;
            // The bounds are half-open: a rectangle at x = 200 that is 320 wide holds columns 200
            // to 519.
            const bool within = x >= rect.X && x < rect.X + rect.Width && y >= rect.Y && y < rect.Y + rect.Height;
            ++(within ? inside : outside);
        }
    // The rectangle has 320 · 120 = 38400 pixels, so 500 is little more than one in a hundred and
    // leaves room for differences between fonts.
    EXPECT_GT(inside, 500) << "the glyphs of five capitals at 64 pixels cover a good part of the rectangle";
    EXPECT_EQ(outside, 0) << "nothing is drawn outside the label's rectangle";
    EXPECT_GE(RenderStats::Last().UiDrawCalls, 1);
}

TEST_F(UiRenderingTest, ARoundedImageKeepsItsCornersInTheFrameAfterOneThatEndedOnText) {
    if (!Rendering::Fonts::Get(true)) GTEST_SKIP() << "the UI font is not installed";
    // The card spans 100 to 500 by 100 to 400 and the label 150 to 450 by 150 to 250, so neither
    // pixel probed below lies under the text.
    auto* card = Add<Image>({100, 100}, {400, 300});
    card->SetSprite(AssetDatabase::Load<Sprite>(Sprite::kRoundedRect));
    card->SetType(ImageType::Sliced);
    card->SetColor(Color::White());
    // Text is the last thing drawn, so every frame ends on the glyph shader's settings.
    TextLabel* label = Add<TextLabel>({150, 150}, {300, 100});
    label->SetText("LEVEL 1");
    label->SetFontSize(48);
    label->SetColor({0, 0, 1, 1});

    // The second pass is the one that matters: it starts with whatever state the first frame's
    // text left behind, which a single frame could not show.
    for (int frame = 1; frame <= 2; ++frame) {
        const FrameImage& image = RenderFrame();
        // Pixel (101, 101) is just inside the card's bounding box but outside its rounded corner,
        // while (300, 110) is well inside the bottom edge.
        EXPECT_LE(Testing::ColorDistance(image.Pixel(101, 101), Color::Black()), Testing::kColorTolerance)
            << "frame " << frame << ": the corner stays see-through, saw " << Testing::Describe(image.Pixel(101, 101));
        EXPECT_LE(Testing::ColorDistance(image.Pixel(300, 110), Color::White()), Testing::kColorTolerance) << "frame " << frame;
    }
}

TEST_F(UiRenderingTest, CanvasGroupAlphaScalesTheImagesContribution) {
    const float alphas[] = {1.0f, 0.5f, 0.25f};
    for (float alpha : alphas) {
        // A new engine for each alpha keeps the previous group out of the picture. The canvas is
        // made again because the old pointer belongs to the engine before.
        RestartEngine();
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        GameObject* group = GameObject::Create("Group");
        group->GetTransform().SetParent(&canvasObject->GetTransform(), false);
        group->AddComponent<CanvasGroup>()->SetAlpha(alpha);
        Add<Image>({100, 100}, {200, 200}, group);

        const FrameImage& frame = RenderFrame();
        const Color32 seen = At(frame, {200, 200});
        // White blended over black leaves the alpha itself: 1 · 0.25 + 0 · 0.75 = 0.25 in each
        // colour channel.
        EXPECT_LE(Testing::ColorDistance(seen, {alpha, alpha, alpha, 1}), Testing::kColorTolerance) << "alpha " << alpha << " saw " << Testing::Describe(seen);
    }
}

TEST_F(UiRenderingTest, ABlurImageSoftensWhatIsBeneathItByItsSize) {
    // White on the left half, black on the right, and a full-screen blur over the edge between them.
    const float sizes[] = {2.0f, 6.0f};
    // Carries the last spread to the next size, so the sizes have to be listed in ascending order.
    int previousSpread = 0;
    for (float size : sizes) {
        RestartEngine();
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        Add<Image>({0, 0}, {Screen::Width() / 2.0f, static_cast<float>(Screen::Height())});
        auto blur = std::make_shared<Material>();
        blur->SetFloat("_Size", size);
        // Added after the white half, so it is drawn over it and has the edge to blur.
        Add<Image>({0, 0}, Screen::Size())->SetMaterial(blur);

        const FrameImage& frame = RenderFrame();
        const int row = Screen::Height() / 2;
        int spread = 0; // pixels of the row between black and white
        for (int x = 0; x < frame.Width; ++x)
            if (frame.Pixel(x, row).r > 10 && frame.Pixel(x, row).r < 245) ++spread;
        // Size 2 has to give more than 4 in-between pixels and size 6 more than 12. The next check
        // also requires the second count to exceed the first.
        EXPECT_GT(spread, 2.0f * size) << "size " << size << ": the edge is spread over several pixels";
        EXPECT_GT(spread, previousSpread) << "a larger size blurs further";
        EXPECT_GE(frame.Pixel(40, row).r, 250) << "far from the edge white stays white";
        EXPECT_LE(frame.Pixel(Screen::Width() - 40, row).r, 5) << "and black stays black";
        previousSpread = spread;
    }
}

TEST_F(UiRenderingTest, ATextureIsSentAgainOnlyWhenItsPixelsChange) {
    auto picture = [](uint8_t r, uint8_t g, uint8_t b) {
        Rendering::UiImagePixels image;
        image.Width = image.Height = 2;
        // Four equal RGBA pixels fill the 2 × 2 image, 16 bytes in all; one flat colour makes the
        // probe independent of filtering.
        for (int i = 0; i < 4; ++i) image.Pixels.insert(image.Pixels.end(), {r, g, b, 255});
        return image;
    };
    const std::string key = "tests/swatch";
    Rendering::UiTextureRegistry::Store(key, picture(255, 0, 0));
    Image* image = Add<Image>({100, 100}, {200, 200});
    image->SetSprite(std::make_shared<Sprite>(key));

    // Traced: the first frame uploads red, the second reuses it, storing green under the same key
    // forces one upload, and the last frame reuses that.
    const struct Step {
        bool Replace;
        Color Expected;
        int Uploads;
    } steps[] = {{false, Color::Red(), 1}, {false, Color::Red(), 0}, {true, Color::Green(), 1}, {false, Color::Green(), 0}};
    for (const Step& step : steps) {
        if (step.Replace) Rendering::UiTextureRegistry::Store(key, picture(0, 255, 0));
        const FrameImage& frame = RenderFrame();
        EXPECT_LE(Testing::ColorDistance(At(frame, {200, 200}), step.Expected), Testing::kColorTolerance);
        // The count is compared exactly and per frame, so an upload of any other texture in that
        // frame fails the test as well.
        EXPECT_EQ(RenderStats::Last().TextureUploads, step.Uploads);
    }
    // The registry is reached through static calls and not through the fixture, so the test takes
    // its own entry out again.
    Rendering::UiTextureRegistry::Remove(key);
}

} // namespace
