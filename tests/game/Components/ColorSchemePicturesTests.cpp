/*
 * Runs the colour and sprite picture systems against a live scheme manager and checks what the
 * pictures show after scheme changes, late joining, hiding, missing entries and missing renderers.
 * The fixture builds manager, systems and pictures; a test changes the scheme by setting the level
 * and reloading it, then reads the Image or SpriteRenderer. A new picture needs a stepped frame
 * before it follows the scheme, while a change reaches registered pictures without one. The last
 * two tests check the conversion between RGB and HSV by itself.
 */
#include "game/AppManagers/ColorSchemesScene.h"

#include "engine/rendering/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Components/CColorSchemePictureColor.h"
#include "game/Components/CColorSchemePictureSprite.h"
#include "game/Components/ColorHSV.h"
#include "game/Systems/CSColorSchemePictureColor.h"
#include "game/Systems/CSColorSchemePictureSprite.h"

#include <cmath>

namespace {

using namespace ColorSchemesTesting;
using Corvane::Tessaroid::Components::CColorSchemePictureColor;
using Corvane::Tessaroid::Components::CColorSchemePictureSprite;
using Corvane::Tessaroid::Components::ColorHSV;

// The three colours differ in every channel but alpha, so a picture showing the wrong scheme's
// entry cannot pass by chance.
const Engine::Color kDay{1.0f, 0.9f, 0.5f, 1.0f}, kSunset{0.9f, 0.4f, 0.3f, 1.0f}, kNight{0.2f, 0.3f, 0.7f, 1.0f};

// The picture systems on their own object, the colour-scheme manager following the level (one
// level per scheme), and pictures made in code as templates make them.
class ColorSchemePictures : public ColorSchemesScene {
protected:
    void SetUp() override {
        ColorSchemesScene::SetUp();
        Manager = CreateManager(Config(ColorSchemeChangeLogic::ChangeWithLevelProgression, 1));
        Engine::GameObject* systems = Engine::GameObject::Create("Systems");
        systems->AddComponent<Corvane::Tessaroid::Systems::CSColorSchemePictureColor>();
        systems->AddComponent<Corvane::Tessaroid::Systems::CSColorSchemePictureSprite>();
        // Frames pass before a test makes its pictures, so that the systems are already running
        // when the first picture joins.
        StepFrames(2);
        ASSERT_TRUE(Manager);
    }

    // The scheme of the level the world reloads next: level n shows scheme n mod 3.
    void ChangeTo(ColorSchemes scheme) {
        // The enum's number serves as the level: ColorScheme3 has index 2, and 2 mod 3 is 2.
        // Setting the level alone is not enough, as the scheme is taken when the level reloads.
        Round.Data->Level.SetValue(static_cast<int>(scheme));
        Round.World->LevelReloading.Execute();
        // A failed ASSERT leaves this helper alone and not the calling test, which goes on and may
        // report further mismatches.
        ASSERT_EQ(Manager->CurrentColorScheme().Value(), scheme);
    }

    // Builds the object while it is inactive and activates it last, so the picture starts with its
    // renderers and scheme entries already in place. With both flags false it makes the faulty
    // picture that the removal test needs.
    template <class Picture> Picture* MakePicture(const char* name, bool image, bool sprite) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        if (image) object->AddComponent<Engine::UI::Image>();
        if (sprite) object->AddComponent<Engine::SpriteRenderer>();
        auto* picture = object->AddComponent<Picture>();
        if constexpr (std::is_same_v<Picture, CColorSchemePictureColor>) {
            picture->SchemesColors.Set(ColorSchemes::ColorScheme1, kDay);
            picture->SchemesColors.Set(ColorSchemes::ColorScheme2, kSunset);
            picture->SchemesColors.Set(ColorSchemes::ColorScheme3, kNight);
        } else {
            // Pairs kAll[i] with Sprites[i]; the tests rely on this when they index Sprites by the
            // number of the scheme.
            for (int i = 0; i < 3; ++i) picture->SchemesSprites.Set(kAll[i], Sprites[i]);
        }
        object->SetActive(true);
        return picture;
    }

    MColorSchemes* Manager = nullptr;
    // Sprites are compared as shared pointers, so a picture must show the very instance it was
    // given and not an equal copy.
    std::array<std::shared_ptr<Engine::Sprite>, 3> Sprites{std::make_shared<Engine::Sprite>("sun.png"), std::make_shared<Engine::Sprite>("dusk.png"),
                                                           std::make_shared<Engine::Sprite>("moon.png")};
};

TEST_F(ColorSchemePictures, AnImageAndASpriteRendererOnOneObjectBothFollowTheScheme) {
    auto* colour = MakePicture<CColorSchemePictureColor>("Tinted", true, true);
    auto* sprite = MakePicture<CColorSchemePictureSprite>("Pictured", true, true);
    StepFrames(1);
    EXPECT_TRUE(colour->ImageVariant && colour->SpriteRendererVariant);
    // Goes backwards from the third scheme because the scene starts on the first: each of the
    // three steps is then a real change, and the first scheme is tested as a change too.
    for (ColorSchemes scheme : {ColorSchemes::ColorScheme3, ColorSchemes::ColorScheme2, ColorSchemes::ColorScheme1}) {
        SCOPED_TRACE(Engine::EnumName(scheme));
        ChangeTo(scheme);
        const Engine::Color expected = *colour->SchemesColors.Find(scheme);
        EXPECT_EQ(colour->GetComponent<Engine::UI::Image>()->GetColor(), expected);
        EXPECT_EQ(colour->GetComponent<Engine::SpriteRenderer>()->GetColor(), expected);
        EXPECT_EQ(sprite->GetComponent<Engine::UI::Image>()->GetSprite(), Sprites[static_cast<int>(scheme)]);
        EXPECT_EQ(sprite->GetComponent<Engine::SpriteRenderer>()->GetSprite(), Sprites[static_cast<int>(scheme)]);
    }
    EXPECT_EQ(Log().CountContaining(Engine::LogLevel::Error, ""), 0);
}

TEST_F(ColorSchemePictures, APictureThatJoinsWhileTheSecondSchemeIsCurrentShowsItsEntryAtOnce) {
    ChangeTo(ColorSchemes::ColorScheme2);
    auto* colour = MakePicture<CColorSchemePictureColor>("Image", true, false);
    auto* sprite = MakePicture<CColorSchemePictureSprite>("Sprite", false, true);
    StepFrames(1); // the frame in which the components start: their entity registers at its end
    EXPECT_EQ(colour->GetComponent<Engine::UI::Image>()->GetColor(), kSunset);
    EXPECT_EQ(sprite->GetComponent<Engine::SpriteRenderer>()->GetSprite(), Sprites[1]);
}

TEST_F(ColorSchemePictures, AHiddenPictureStopsFollowingAndTakesTheCurrentEntryWhenShownAgain) {
    auto* colour = MakePicture<CColorSchemePictureColor>("Image", true, false);
    StepFrames(1);
    auto* image = colour->GetComponent<Engine::UI::Image>();
    colour->GetGameObject().SetActive(false);
    ChangeTo(ColorSchemes::ColorScheme3);
    // Still the colour of the first scheme, taken in the frame before the object was hidden; the
    // change to the third scheme did not reach it.
    EXPECT_EQ(image->GetColor(), kDay);
    colour->GetGameObject().SetActive(true);
    // Showing the object again is not checked at once: the picture gets a frame to join the system
    // anew, as a new one does.
    StepFrames(1);
    EXPECT_EQ(image->GetColor(), kNight);
}

TEST_F(ColorSchemePictures, ASchemeWithoutAnEntryIsReportedAtEveryChangeToItAndThePictureKeepsWhatItShowed) {
    auto* colour = MakePicture<CColorSchemePictureColor>("Badge", true, false);
    // The entry is taken out after activation but before the first frame, so the picture has never
    // shown the second scheme.
    colour->SchemesColors.Remove(ColorSchemes::ColorScheme2);
    auto* sprite = MakePicture<CColorSchemePictureSprite>("Icon", true, false);
    sprite->SchemesSprites.Remove(ColorSchemes::ColorScheme2);
    StepFrames(1);
    const std::string colourLine = "[CSColorSchemePictureColor]: Badge doesn't have color entry for 'ColorScheme2' color scheme.";
    const std::string spriteLine = "[CSColorSchemePictureSprite]: Icon doesn't have sprite entry for 'ColorScheme2' color scheme.";
    // Each visit passes through the third scheme, which makes the step to the second a change
    // again and fixes what must stay on show: kNight and Sprites[2]. The counts cover the whole
    // log, so one report per visit gives 1 and then 2.
    for (int visit = 1; visit <= 2; ++visit) {
        ChangeTo(ColorSchemes::ColorScheme3);
        ChangeTo(ColorSchemes::ColorScheme2);
        EXPECT_EQ(Log().Count(Engine::LogLevel::Error, colourLine), visit);
        EXPECT_EQ(Log().Count(Engine::LogLevel::Error, spriteLine), visit);
        EXPECT_EQ(colour->GetComponent<Engine::UI::Image>()->GetColor(), kNight);
        EXPECT_EQ(sprite->GetComponent<Engine::UI::Image>()->GetSprite(), Sprites[2]);
    }
}

TEST_F(ColorSchemePictures, APictureWithNeitherAnImageNorASpriteRendererIsReportedAndRemovedWhileItsObjectStays) {
    auto* colour = MakePicture<CColorSchemePictureColor>("Bare", false, false);
    auto* sprite = MakePicture<CColorSchemePictureSprite>("AlsoBare", false, false);
    // The components are expected to be destroyed within the next frame, after which the raw
    // pointers must not be used. The Ref handles can still be tested then, and they tell a removed
    // component from a removed object.
    Engine::Ref<Engine::GameObject> colourObject(&colour->GetGameObject()), spriteObject(&sprite->GetGameObject());
    Engine::Ref<CColorSchemePictureColor> colourRef(colour);
    Engine::Ref<CColorSchemePictureSprite> spriteRef(sprite);
    StepFrames(1);
    EXPECT_FALSE(colourRef);
    EXPECT_FALSE(spriteRef);
    EXPECT_TRUE(colourObject && spriteObject);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "[CColorSchemePictureColor]: Bare doesn't contain either Image nor SpriteRenderer component!"), 1);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Error, "[CColorSchemePictureSprite]: AlsoBare doesn't contain either Image nor SpriteRenderer component!"),
              1);
    // Nothing is asserted about the pictures here: the scheme change and the frame after it must
    // simply run through with both components gone.
    ChangeTo(ColorSchemes::ColorScheme2);
    StepFrames(1);
}

// Compares each channel with a small tolerance, since the conversions multiply and divide floats
// and need not hit the expected value to the last bit.
void ExpectColor(const Engine::Color& actual, const Engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(ColorHSVConversion, HSVtoRGBTakesTheRowOfItsSixtyDegreeSector) {
    // With these values p is 0.8 × 0.5 = 0.4, and half way through a sector both q and t are 0.8 ×
    // (1 - 0.25) = 0.6. Each row therefore holds 0.8, 0.6 and 0.4 in an order of its own.
    const float v = 0.8f, s = 0.5f;
    const float p = v * (1 - s);
    const struct {
        float h;
        Engine::Color rgb;
    } cases[] = {
        {0.0f, {v, p, p, 0.7f}},                      // f = 0: (v, t, p) with t = p
        {30.0f, {v, v * (1 - s * 0.5f), p, 0.7f}},    // sector 0, half way: t
        {90.0f, {v * (1 - s * 0.5f), v, p, 0.7f}},    // 1: (q, v, p)
        {150.0f, {p, v, v * (1 - s * 0.5f), 0.7f}},   // 2: (p, v, t)
        {210.0f, {p, v * (1 - s * 0.5f), v, 0.7f}},   // 3: (p, q, v)
        {270.0f, {v * (1 - s * 0.5f), p, v, 0.7f}},   // 4: (t, p, v)
        {330.0f, {v, p, v * (1 - s * 0.5f), 0.7f}},   // 5: (v, p, q)
        {360.0f, {v, p, v, 0.7f}},                    // i = 6 takes the last row: (v, p, q) with q = v
        {-30.0f, {v, p, v * (1 - s * 0.5f), 0.7f}},   // i = -1 too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        ExpectColor(ColorHSV::HSVtoRGB(ColorHSV(c.h, s, v, 0.7f)), c.rgb);
    }
    ExpectColor(ColorHSV(123.0f, 0.0f, 0.4f), {0.4f, 0.4f, 0.4f, 1.0f}); // no saturation: a grey, alpha 1
    // Goes through the implicit conversion to Color. 240 / 60 is sector 4 with f = 0, so t and p
    // are both 0 and blue alone remains; the alpha passes through unchanged.
    const Engine::Color implicit = ColorHSV(240.0f, 1.0f, 1.0f, 0.25f);
    ExpectColor(implicit, {0.0f, 0.0f, 1.0f, 0.25f});
}

// The hue comes from the largest channel. For (1, 0, 0.5) red leads, and (0 - 0.5) / 1 × 60 = -30
// is brought into range as 330. For (0.2, 0.1, 0.1) the spread is 0.1, which gives a saturation of
// 0.1 / 0.2 = 0.5.
TEST(ColorHSVConversion, RGBtoHSVGivesBlackAHueOfMinusOneAndAGreyNoSaturation) {
    const struct {
        Engine::Color rgb;
        float h, s, v;
    } cases[] = {{{1, 0, 0, 1}, 0.0f, 1.0f, 1.0f},      {{0, 0, 1, 1}, 240.0f, 1.0f, 1.0f}, {{0, 1, 0, 1}, 120.0f, 1.0f, 1.0f},
                 {{1, 0, 0.5f, 1}, 330.0f, 1.0f, 1.0f}, {{0, 0, 0, 1}, -1.0f, 0.0f, 0.0f},  {{0.2f, 0.1f, 0.1f, 1}, 0.0f, 0.5f, 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << "," << c.rgb.g << "," << c.rgb.b);
        const ColorHSV hsv = c.rgb;
        // A NaN hue would fail this comparison whatever value was expected, which is why the grey
        // is checked outside the table.
        EXPECT_NEAR(hsv.h, c.h, 1e-4f);
        EXPECT_NEAR(hsv.s, c.s, 1e-6f);
        EXPECT_NEAR(hsv.v, c.v, 1e-6f);
        EXPECT_FLOAT_EQ(hsv.a, 1.0f);
    }
    // A grey: no saturation and a hue of 0 / 0; back to RGB it is the same grey, the hue ignored.
    const ColorHSV grey = ColorHSV::RGBtoHSV({0.5f, 0.5f, 0.5f, 0.3f});
    EXPECT_FLOAT_EQ(grey.s, 0.0f);
    EXPECT_FLOAT_EQ(grey.v, 0.5f);
    EXPECT_TRUE(std::isnan(grey.h));
    EXPECT_FLOAT_EQ(grey.a, 0.3f);
    ExpectColor(ColorHSV::HSVtoRGB(grey), {0.5f, 0.5f, 0.5f, 0.3f});
}

} // namespace
