/*
 * Checks the global render settings, the choice of light and the loading of lights and materials
 * from JSON. The settings are reached through static functions, so they are shared by whatever
 * runs in the engine, and a restart has to bring their defaults back. Ambient colours are set one
 * by one and then resolved according to the mode, which may take them from the skybox material
 * instead. The sun is an explicit setting, whereas the directional light is picked from the
 * enabled lights, so the two can differ.
 */
#include "engine/Engine.h"
#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/DataTemplate.h"
#include "engine/modules/EngineTypes.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {

class RenderSettingsTest : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        RegisterEngineTypes();
    }

    static Light* AddLight(const char* name) { return GameObject::Create(name)->AddComponent<Light>(); }

    // The tint is the material's own colour and the three stops are separate colour properties.
    // Resolving the ambient multiplies the two, so a white tint leaves the stops as they are.
    static std::shared_ptr<Material> GradientSky(Color tint) {
        auto sky = std::make_shared<Material>(tint);
        sky->SetColorProperty(RenderSettings::kSkyTopColor, {0.2f, 0.4f, 1.0f, 1.0f});
        sky->SetColorProperty(RenderSettings::kSkyHorizonColor, {0.8f, 0.9f, 1.0f, 1.0f});
        sky->SetColorProperty(RenderSettings::kSkyBottomColor, {0.4f, 0.4f, 0.4f, 1.0f});
        return sky;
    }
};

// Compares with a tolerance because the colours come from products and from hex digits, which
// floats need not hold exactly. The last argument names the failing colour in the output.
void ExpectColorNear(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

// Leaves alpha out, so an opaque black counts as black too.
bool IsBlack(const Color& color) { return color.r == 0.0f && color.g == 0.0f && color.b == 0.0f; }

} // namespace

TEST_F(RenderSettingsTest, AFreshEngineHasNoFogNoSkyNoSunAndASoftTrilight) {
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_LT(RenderSettings::FogStartDistance(), RenderSettings::FogEndDistance());
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(RenderSettings::Sun(), nullptr);
    EXPECT_EQ(RenderSettings::GetAmbientMode(), AmbientMode::Trilight);
    EXPECT_FALSE(IsBlack(RenderSettings::AmbientSkyColor()));
    EXPECT_FALSE(IsBlack(RenderSettings::AmbientEquatorColor()));
    EXPECT_FALSE(IsBlack(RenderSettings::AmbientGroundColor()));
    EXPECT_GE(RenderSettings::AmbientSkyColor().b, RenderSettings::AmbientGroundColor().b) << "light from above is the brighter";
}

TEST_F(RenderSettingsTest, EverySettingReturnsToItsDefaultWithTheNextEngine) {
    // The defaults are read from the running engine before anything is changed, so the test holds
    // whatever their values are.
    const Color defaultSky = RenderSettings::AmbientSkyColor();
    const Color defaultEquator = RenderSettings::AmbientEquatorColor();
    const Color defaultGround = RenderSettings::AmbientGroundColor();
    const Color defaultShadow = RenderSettings::SubtractiveShadowColor();
    const Color defaultFog = RenderSettings::FogColor();
    const float defaultStart = RenderSettings::FogStartDistance();
    const float defaultEnd = RenderSettings::FogEndDistance();

    Light* sun = AddLight("Sun");
    RenderSettings::SetSun(sun);
    RenderSettings::SetSkybox(GradientSky(Color::White()));
    RenderSettings::SetSubtractiveShadowColor(Color::Red());
    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    RenderSettings::SetAmbientSkyColor(Color::Red());
    RenderSettings::SetAmbientEquatorColor(Color::Green());
    RenderSettings::SetAmbientGroundColor(Color::Blue());
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color::Black());
    RenderSettings::SetFogStartDistance(5.0f);
    RenderSettings::SetFogEndDistance(6.0f);
    // Makes sure the sun was really set. Otherwise finding none after the restart would prove
    // nothing.
    ASSERT_EQ(RenderSettings::Sun(), sun);

    // The sun and its object belong to the engine that stops here, so the pointer must not be used
    // below this line.
    StopEngine();
    StartEngine();

    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(RenderSettings::Sun(), nullptr);
    EXPECT_EQ(Light::Directional(), nullptr) << "lights of the last engine are forgotten";
    EXPECT_EQ(RenderSettings::SubtractiveShadowColor(), defaultShadow);
    EXPECT_EQ(RenderSettings::GetAmbientMode(), AmbientMode::Trilight);
    EXPECT_EQ(RenderSettings::AmbientSkyColor(), defaultSky);
    EXPECT_EQ(RenderSettings::AmbientEquatorColor(), defaultEquator);
    EXPECT_EQ(RenderSettings::AmbientGroundColor(), defaultGround);
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::FogColor(), defaultFog);
    EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), defaultStart);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), defaultEnd);
}

TEST_F(RenderSettingsTest, TheResolvedAmbientFollowsTheMode) {
    const Color sky{0.9f, 0.1f, 0.1f, 1.0f}, equator{0.1f, 0.9f, 0.1f, 1.0f}, ground{0.1f, 0.1f, 0.9f, 1.0f};
    RenderSettings::SetAmbientSkyColor(sky);
    RenderSettings::SetAmbientEquatorColor(equator);
    RenderSettings::SetAmbientGroundColor(ground);
    const Color tint{0.5f, 1.0f, 0.5f, 1.0f};
    const auto gradient = GradientSky(tint);
    // The stops of GradientSky times the tint, channel by channel: the top is 0.2 × 0.5 = 0.1, 0.4
    // × 1 = 0.4 and 1 × 0.5 = 0.5.
    const Color top{0.1f, 0.4f, 0.5f, 1.0f}, horizon{0.4f, 0.9f, 0.5f, 1.0f}, bottom{0.2f, 0.4f, 0.2f, 1.0f};

    struct Case {
        AmbientMode Mode;
        bool WithSkybox;
        Color Sky, Equator, Ground;
    };
    // The first three cases carry a skybox to show that it is ignored outside the Skybox mode.
    // Flat spreads the sky colour over all three directions, Custom resolves like Trilight, and
    // Skybox without a material falls back to the three colours that were set.
    const Case cases[] = {
        {AmbientMode::Trilight, true, sky, equator, ground},
        {AmbientMode::Custom, true, sky, equator, ground},
        {AmbientMode::Flat, true, sky, sky, sky},
        {AmbientMode::Skybox, true, top, horizon, bottom}, // the sky's gradient under its tint
        {AmbientMode::Skybox, false, sky, equator, ground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.Mode)) + (c.WithSkybox ? " with a skybox" : " without a skybox"));
        RenderSettings::SetAmbientMode(c.Mode);
        RenderSettings::SetSkybox(c.WithSkybox ? gradient : nullptr);
        const RenderSettings::AmbientColors resolved = RenderSettings::ResolvedAmbient();
        ExpectColorNear(resolved.Sky, c.Sky, "sky");
        ExpectColorNear(resolved.Equator, c.Equator, "equator");
        ExpectColorNear(resolved.Ground, c.Ground, "ground");
    }
}

TEST_F(RenderSettingsTest, TheSunIsTheLightSetUntilItIsDestroyedWhileLightingTakesTheFirstLiveLight) {
    Light* first = AddLight("First");
    Light* second = AddLight("Second");
    EXPECT_EQ(Light::Directional(), first);
    EXPECT_EQ(RenderSettings::Sun(), nullptr) << "a light is only the sun when it is made one";

    RenderSettings::SetSun(second);
    EXPECT_EQ(RenderSettings::Sun(), second);

    // Disabling takes the first light out of the order and enabling puts it back at the end. The
    // order is then second, first, so the second light stays the directional one.
    first->SetEnabled(false);
    EXPECT_EQ(Light::Directional(), second) << "a disabled light is not live";
    first->SetEnabled(true);
    EXPECT_EQ(Light::Directional(), second) << "lights count in the order they were enabled";

    Object::Destroy(&second->GetGameObject());
    // Destroy takes effect by the end of a frame, so one frame has to pass before the light is
    // gone. The second pointer must not be followed after that.
    StepFrames(1);
    EXPECT_EQ(RenderSettings::Sun(), nullptr) << "a destroyed sun reads as none, never as a dangling light";
    EXPECT_EQ(Light::Directional(), first);
    RenderSettings::SetSun(first);
    RenderSettings::SetSun(nullptr);
    EXPECT_EQ(RenderSettings::Sun(), nullptr);
}

TEST_F(RenderSettingsTest, ALightLoadsFromATemplateAndShinesAlongItsObjectsForward) {
    const auto json = Engine::ParseJsonTextOrThrow(R"({
        "name": "Directional Light", "rotation": [90, 0, 0],
        "components": [{"type": "Engine.Light", "fields": {
            "type": "Directional", "color": "#FFCC99", "intensity": 1.25, "shadowStrength": 0.6,
            "shadowBias": 0.02, "shadowNormalBias": 0.3, "shadowNearPlane": 0.1}}]
    })");
    DataTemplate lightTemplate("templates/light.json", json);
    GameObject* instance = Object::Instantiate(lightTemplate);
    // Instantiate reports bad fields through the log, so an empty error list shows that the whole
    // template was understood.
    EXPECT_TRUE(Log().EntriesAt(LogLevel::Error).empty());
    auto* light = instance->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->Type(), LightType::Directional);
    // The hex pairs are divided by 255: FF gives 1, CC is 204 / 255 = 0.8 and 99 is 153 / 255 =
    // 0.6. Alpha is not in the text and becomes 1.
    ExpectColorNear(light->GetColor(), {1.0f, 0.8f, 0.6f, 1.0f}, "colour");
    EXPECT_FLOAT_EQ(light->Intensity(), 1.25f);
    EXPECT_FLOAT_EQ(light->ShadowStrength(), 0.6f);
    EXPECT_FLOAT_EQ(light->ShadowBias(), 0.02f);
    EXPECT_FLOAT_EQ(light->ShadowNormalBias(), 0.3f);
    EXPECT_FLOAT_EQ(light->ShadowNearPlane(), 0.1f);
    EXPECT_EQ(Light::Directional(), light);
    // The direction comes from the object's rotation, not from a field of the light. The sine and
    // cosine of 90 degrees are not exact in floats, hence the tolerance.
    const Vector3 down = light->Direction();
    EXPECT_NEAR(down.x, 0.0f, 1e-5f);
    EXPECT_NEAR(down.y, -1.0f, 1e-5f) << "pitched 90 degrees, the light points straight down";
    EXPECT_NEAR(down.z, 0.0f, 1e-5f);
}

TEST_F(RenderSettingsTest, ALightOfAnUnknownTypeIsOneErrorNamingTheField) {
    const auto json = Engine::ParseJsonTextOrThrow(R"({
        "name": "Lamp", "components": [{"type": "Engine.Light", "fields": {"type": "Point", "intensity": 2}}]
    })");
    DataTemplate lampTemplate("templates/lamp.json", json);
    GameObject* instance = Object::Instantiate(lampTemplate);
    // The message gives the full path of the field within the template and the accepted names. The
    // error does not stop the loading: the object and its light still exist.
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "field 'components[0].fields.type': expected one of Directional"), 1);
    auto* light = instance->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->Intensity(), 2.0f) << "the good field next to the bad one is read";
}

TEST_F(RenderSettingsTest, MaterialColourPropertiesReadFromDataAndUnsetOnesAreWhite) {
    Material sky;
    // Colours may be given as hex text or as an array, and an array of three numbers gets an alpha
    // of 1.
    const auto error = JsonCodec<Material>::Read(Engine::ParseJsonTextOrThrow(R"({
        "color": [1, 1, 1, 1], "colors": {"_TopColor": "#336699", "_BottomColor": [0.5, 0.25, 0]}
    })"),
                                                 sky);
    // The streamed text is evaluated only when the assertion fails, so the error is dereferenced
    // only when there is one.
    ASSERT_FALSE(error) << error->FieldPath << ": " << error->Expected;
    ExpectColorNear(sky.GetColorProperty(RenderSettings::kSkyTopColor), {0.2f, 0.4f, 0.6f, 1.0f}, "top");
    ExpectColorNear(sky.GetColorProperty(RenderSettings::kSkyBottomColor), {0.5f, 0.25f, 0.0f, 1.0f}, "bottom");
    EXPECT_FALSE(sky.HasColorProperty(RenderSettings::kSkyHorizonColor));
    // White is neutral when multiplied by the tint, so a stop that is not set takes the material's
    // own colour.
    EXPECT_EQ(sky.GetColorProperty(RenderSettings::kSkyHorizonColor), Color::White());

    // A colour word is not an accepted form. The path in the error leads through the map to the
    // key, so it names the one property at fault.
    const auto bad = JsonCodec<Material>::Read(Engine::ParseJsonTextOrThrow(R"({"colors": {"_TopColor": "blue"}})"), sky);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->FieldPath, "colors._TopColor");
}
