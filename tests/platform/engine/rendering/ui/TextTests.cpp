/*
 * Checks font lookup, the distance-field atlases and the layout of text. The first group reloads
 * the fonts around each test, because the loaded faces are shared state and some tests redirect
 * the search folder through an environment variable. The second group uses the installed fonts and
 * checks measuring, line breaks, automatic sizing and alignment. Measuring and layout are compared
 * with each other, since both must agree on the size of a text.
 */
#include "UiDrawFixture.h"

#include "engine/rendering/ui/Font.h"
#include "engine/rendering/ui/FontLocator.h"
#include "engine/rendering/ui/Fonts.h"
#include "engine/rendering/ui/TextLayout.h"
#include "engine/ui/TextLabel.h"

#include <cmath>
#include <filesystem>
#include <unistd.h>

using namespace Engine;
using namespace Engine::Rendering;
using UiDrawTesting::ScopedEnvironment;
namespace fs = std::filesystem;

namespace {

// Nearest pixel of an atlas with one byte per pixel. A coordinate of exactly 1 would give x =
// Width, one past the end, so both axes are clamped to the last pixel.
uint8_t Sample(const UiImagePixels& image, const Vector2& uv) {
    const int x = std::clamp(static_cast<int>(uv.x * image.Width), 0, image.Width - 1);
    const int y = std::clamp(static_cast<int>(uv.y * image.Height), 0, image.Height - 1);
    return image.Pixels[static_cast<size_t>(y) * image.Width + x];
}

// Reloads before a test so that fonts loaded earlier do not count, and again afterwards so that
// faces found under a changed environment do not reach the next test.
class FontsTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        Fonts::Reload();
    }
    void TearDown() override {
        Fonts::Reload();
        HeadlessFixture::TearDown();
    }
};

TEST_F(FontsTest, BothFacesAreFoundAndTheirDistanceFieldAtlasesBuild) {
    const Font* regular = Fonts::Get(false);
    const Font* bold = Fonts::Get(true);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    EXPECT_TRUE(Log().EntriesAt(LogLevel::Error).empty());

    for (const Font* font : {regular, bold}) {
        const UiImagePixels* atlas = UiTextureRegistry::FindOrLoad(font->AtlasKey());
        ASSERT_NE(atlas, nullptr) << font->AtlasKey();
        EXPECT_EQ(atlas->Channels, 1);
        EXPECT_TRUE(atlas->DistanceField);
        EXPECT_EQ(atlas->Pixels.size(), static_cast<size_t>(atlas->Width) * atlas->Height);
        for (uint32_t codepoint : {uint32_t('0'), uint32_t('9'), uint32_t('+'), uint32_t('%'), uint32_t(':'),
                                   uint32_t('$'), 0xE9u, 0xFCu, 0x2026u})
            EXPECT_TRUE(font->Covers(codepoint)) << codepoint;

        // "T": inside its bar just below the top of the ink, outside below the bar's left half. Read
        // the wrong way up, the two samples swap.
        const Font::Glyph& tee = font->Find('T');
        ASSERT_TRUE(tee.Visible);
        // The quad's size turned from font units into atlas pixels, less the distance-field margin
        // on both sides, which leaves the letter itself.
        const Vector2 ink = (tee.QuadMax - tee.QuadMin) * Font::kAtlasPixelsPerEm / font->UnitsPerEm() -
                            Vector2(2.0f * Font::kDistanceRange);
        const Vector2 uvPerPixel = (tee.UvMax - tee.UvMin) /
                                   ((tee.QuadMax - tee.QuadMin) * Font::kAtlasPixelsPerEm / font->UnitsPerEm());
        // Takes atlas pixels measured from the bottom-left of the ink. Adding the margin steps
        // over the quad's border, so negative values reach into that border.
        const auto at = [&](float x, float y) {
            return Sample(*atlas, tee.UvMin + (Vector2(Font::kDistanceRange) + Vector2(x, y)) * uvPerPixel);
        };
        // A fifth of the way across lies left of the stem: 1.5 pixels below the top that is inside
        // the bar, while 2 pixels above the bottom it is blank. Values rise from outside to
        // inside.
        EXPECT_GT(at(0.2f * ink.x, ink.y - 1.5f), 128) << font->AtlasKey();
        EXPECT_LT(at(0.2f * ink.x, 2.0f), 96) << font->AtlasKey();
        EXPECT_LT(at(-Font::kDistanceRange + 0.5f, -Font::kDistanceRange + 0.5f), 16) << "margin of the quad";
        EXPECT_GT(at(0.5f * ink.x, 0.5f * ink.y), 128) << "middle of the stem";
    }
    // A character the atlas lacks sets as "?", so it still takes room.
    EXPECT_EQ(&regular->Find(0x4E2D), &regular->Find('?'));
}

TEST_F(FontsTest, MissingFontsGiveOneErrorAndTextIsSkipped) {
    const fs::path empty = fs::temp_directory_path() / ("tessaroid-nofonts-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    {
        // The override must be in place before the reload, which is when a new search becomes
        // possible. The block ends it before TearDown reloads the fonts for later tests.
        ScopedEnvironment environment(FontLocator::kEnvironmentOverride, empty.string());
        Fonts::Reload();
        EXPECT_EQ(Fonts::Get(true), nullptr);
        EXPECT_EQ(TextLayout::Measure("LEVEL 12", 48.0f), Vector2(0.0f));
        TextLayout layout;
        // Layout reports a missing font by returning false and leaves no glyphs, so callers have
        // nothing to draw.
        EXPECT_FALSE(layout.Layout("LEVEL 12", Vector2(400, 100), TextSettings{}));
        EXPECT_TRUE(layout.Glyphs().empty());
        EXPECT_EQ(Fonts::Get(false), nullptr);
    }
    fs::remove_all(empty);
    const auto errors = Log().EntriesAt(LogLevel::Error);
    // Both faces were requested, and text was measured and laid out, yet there is one message,
    // which names both files and the variable to set.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text.find("DejaVuSans.ttf"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[0].Text.find("DejaVuSans-Bold.ttf"), std::string::npos) << errors[0].Text;
    EXPECT_NE(errors[0].Text.find(FontLocator::kEnvironmentOverride), std::string::npos) << errors[0].Text;
}

TEST_F(FontsTest, TheOverrideFolderIsTheOnlyOneSearchedAndAMissingBoldFallsBackToRegular) {
    // Looked up before the override takes effect, while the installed folder is still searched.
    const auto regularFile = FontLocator::Find(Fonts::kRegularFile);
    ASSERT_TRUE(regularFile) << "fonts-dejavu-core must be installed";
    const fs::path folder = fs::temp_directory_path() / ("tessaroid-onefont-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The folder holds the regular face alone. Removing the folder later deletes the link and
    // leaves the installed font in place.
    fs::create_symlink(*regularFile, folder / Fonts::kRegularFile);
    {
        ScopedEnvironment environment(FontLocator::kEnvironmentOverride, folder.string());
        Fonts::Reload();
        ASSERT_NE(Fonts::Get(false), nullptr);
        // The fallback is the same font object, so bold text is set with the regular glyphs and
        // still has a width.
        EXPECT_EQ(Fonts::Get(true), Fonts::Get(false));
        EXPECT_GT(TextLayout::Measure("LEVEL 12", 48.0f, true).x, 0.0f);
    }
    fs::remove_all(folder);
    const auto errors = Log().EntriesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text.find("DejaVuSans-Bold.ttf not found"), std::string::npos) << errors[0].Text;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A failed assertion in SetUp keeps the test body from running, so the tests below can rely on
    // a font being there.
    void SetUp() override { ASSERT_NE(Fonts::Get(true), nullptr) << "fonts-dejavu-core must be installed"; }
};

TEST_F(TextLayoutTest, MeasureScalesLinearlyWithTheSize) {
    for (bool bold : {false, true}) {
        const Vector2 small = TextLayout::Measure("LEVEL 12", 24.0f, bold);
        const Vector2 large = TextLayout::Measure("LEVEL 12", 48.0f, bold);
        // Also keeps the divisions below away from zero.
        ASSERT_GT(small.x, 24.0f * 2.0f) << "eight characters are wider than two ems";
        EXPECT_NEAR(large.x / small.x, 2.0f, 1e-4f);
        EXPECT_NEAR(large.y / small.y, 2.0f, 1e-4f);
        EXPECT_GT(large.x, TextLayout::Measure("LEVEL 1", 48.0f, bold).x);
    }
    EXPECT_GT(TextLayout::Measure("LEVEL 12", 48.0f, true).x, TextLayout::Measure("LEVEL 12", 48.0f, false).x);
    // Kerning pulls "AV" together; the width of a text never counts its trailing blanks.
    EXPECT_LT(TextLayout::Measure("AV", 48.0f).x, TextLayout::Measure("A", 48.0f).x + TextLayout::Measure("V", 48.0f).x);
    EXPECT_FLOAT_EQ(TextLayout::Measure("LEVEL   ", 48.0f).x, TextLayout::Measure("LEVEL", 48.0f).x);
}

TEST_F(TextLayoutTest, LinesComeFromNewlinesAndFromWrapping) {
    const Vector2 one = TextLayout::Measure("ONE TWO", 40.0f);
    const Vector2 three = TextLayout::Measure("ONE TWO THREE", 40.0f);
    const Vector2 stacked = TextLayout::Measure("ONE TWO\nTHREE", 40.0f);
    // Half a line of slack lets the check hold whatever the font's line spacing, while a single
    // line would still fail it.
    EXPECT_GT(stacked.y, one.y * 1.5f);
    EXPECT_FLOAT_EQ(stacked.x, one.x);
    // Wrapped just wider than "ONE TWO", "THREE" moves to a second line of the same height.
    const Vector2 wrapped = TextLayout::Measure("ONE TWO THREE", 40.0f, true, one.x + 1.0f);
    EXPECT_FLOAT_EQ(wrapped.x, one.x);
    EXPECT_FLOAT_EQ(wrapped.y, stacked.y);
    // With room for all three words the limit changes nothing and the text stays on one line.
    EXPECT_FLOAT_EQ(TextLayout::Measure("ONE TWO THREE", 40.0f, true, three.x + 1.0f).y, one.y);
}

TEST_F(TextLayoutTest, AutoSizeShrinksALongTextUntilItFits) {
    const std::string text = "TAP TO BREAK THE CUBES";
    // Each row sets a rectangle and which limits apply, starting from size 60. With a width of 30
    // and a minimum of 20, the 22 characters cannot fit, so the size stops at 20 and the text is
    // reported as not fitting. Without automatic sizing it stays at 60 and overflows.
    struct Case {
        const char* Name;
        Vector2 Rect;
        bool AutoSize, WordWrap;
        float MinFontSize;
        bool Shrinks, Fits;
        int Lines;
    } cases[] = {
        {"fits already", {2000, 100}, true, false, 10, false, true, 1},
        {"narrow rect", {300, 100}, true, false, 10, true, true, 1},
        {"no auto size overflows", {300, 100}, false, false, 10, false, false, 1},
        {"stops at the minimum", {30, 100}, true, false, 20, true, false, 1},
        {"wrapped into a box", {360, 200}, true, true, 10, true, true, 3},
    };
    for (const Case& c : cases) {
        TextSettings settings;
        settings.FontSize = 60.0f;
        settings.MinFontSize = c.MinFontSize;
        settings.AutoSize = c.AutoSize;
        settings.WordWrap = c.WordWrap;
        TextLayout layout;
        ASSERT_TRUE(layout.Layout(text, c.Rect, settings)) << c.Name;
        EXPECT_EQ(layout.FontSize() < settings.FontSize, c.Shrinks) << c.Name << " size " << layout.FontSize();
        EXPECT_EQ(layout.Fits(), c.Fits) << c.Name;
        EXPECT_GE(layout.FontSize(), c.MinFontSize) << c.Name;
        if (c.WordWrap) {
            EXPECT_GE(layout.LineCount(), 2) << c.Name;
        } else {
            EXPECT_EQ(layout.LineCount(), c.Lines) << c.Name;
        }
        if (c.Fits) {
            EXPECT_LE(layout.TextSize().x, c.Rect.x * 1.001f) << c.Name;
            EXPECT_LE(layout.TextSize().y, c.Rect.y * 1.001f) << c.Name;
        }
        if (c.Shrinks && c.Fits && !c.WordWrap) {
            // Width is the limit on a single line here, so the largest fitting size fills it
            // almost exactly; stopping too early would leave a gap.
            EXPECT_NEAR(layout.TextSize().x, c.Rect.x, 0.5f) << c.Name << ": the largest size that fits";
        }
        // Glyphs are placed at the chosen size: the widest line of placed ink matches the measure.
        EXPECT_NEAR(TextLayout::Measure(text, layout.FontSize(), true, c.WordWrap ? c.Rect.x : 0.0f).x,
                    layout.TextSize().x, 1e-2f)
            << c.Name;
    }
}

TEST_F(TextLayoutTest, TheNineAlignmentsPlaceTheBlockInsideTheRect) {
    using UI::TextAlignment;
    const Vector2 rect(600, 400);
    TextSettings settings;
    settings.FontSize = 50.0f;
    // Starts inside out, so the first glyph replaces both corners.
    struct Placed {
        Vector2 Min{1e30f}, Max{-1e30f};
    };
    // Lays the text out with one alignment and returns the bounds of its glyph quads; the block's
    // size comes back through the reference. It returns a value, so it uses the checks that do not
    // leave the function.
    const auto place = [&](TextAlignment alignment, Vector2& size) {
        settings.Alignment = alignment;
        TextLayout layout;
        EXPECT_TRUE(layout.Layout("LEVEL 12\nLOW", rect, settings));
        size = layout.TextSize();
        Placed placed;
        for (const auto& glyph : layout.Glyphs()) {
            placed.Min = glm::min(placed.Min, glyph.Min);
            placed.Max = glm::max(placed.Max, glyph.Max);
        }
        // "LEVEL 12" gives seven and "LOW" gives three; the space and the newline give none.
        EXPECT_EQ(layout.Glyphs().size(), 10u) << "one quad per visible character";
        return placed;
    };
    Vector2 block;
    const Placed topLeft = place(TextAlignment::TopLeft, block);
    const float margin = 0.25f * settings.FontSize; // side bearings and the distance-field margin
    EXPECT_NEAR(topLeft.Min.x, 0.0f, margin);
    // Layout coordinates grow upwards, so the top of the rectangle is y = 400.
    EXPECT_NEAR(topLeft.Max.y, rect.y, margin);

    // Listed row by row from the top, so that the index yields the position: 5 is Right, with
    // column 5 % 3 = 2 giving 1.0 and row 5 / 3 = 1 giving 0.5.
    const TextAlignment all[] = {TextAlignment::TopLeft, TextAlignment::Top,        TextAlignment::TopRight,
                                 TextAlignment::Left,    TextAlignment::Center,     TextAlignment::Right,
                                 TextAlignment::BottomLeft, TextAlignment::Bottom, TextAlignment::BottomRight};
    for (int i = 0; i < 9; ++i) {
        Vector2 size;
        const Placed placed = place(all[i], size);
        const float column = static_cast<float>(i % 3) * 0.5f, row = static_cast<float>(i / 3) * 0.5f;
        // The first line is the widest, so the ink's left edge moves by the free width; the block
        // moves down by the free height.
        EXPECT_NEAR(placed.Min.x - topLeft.Min.x, column * (rect.x - block.x), 1e-2f) << i;
        EXPECT_NEAR(topLeft.Max.y - placed.Max.y, row * (rect.y - block.y), 1e-2f) << i;
    }
}

} // namespace
