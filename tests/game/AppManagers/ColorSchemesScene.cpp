/*
 * Prepares the world that the colour scheme tests run in: registered game types, the round
 * managers, a directional light and three looks. SetUp has to run first, since Config hands out
 * the looks it stored and CreateManager passes on the light it made. A test builds a
 * configuration, gives it to a manager, and then compares the scheme that Current reports with the
 * look that ShownLook finds in the global render settings.
 */
#include "ColorSchemesScene.h"

#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"
#include "game/GameTypes.h"

namespace ColorSchemesTesting {

void ColorSchemesScene::SetUp() {
    HeadlessFixture::SetUp();
    Corvane::Tessaroid::RegisterGameTypes();
    // A failed Create returns from SetUp here, which leaves Sun null and the looks empty.
    ASSERT_NO_FATAL_FAILURE(Round.Create());
    Sun = Engine::GameObject::Create("Directional Light")->AddComponent<Engine::Light>();
    for (int i = 0; i < 3; ++i) Looks[i] = MakeLook(i);
}

std::shared_ptr<ColorSchemesConfig> ColorSchemesScene::Config(ColorSchemeChangeLogic logic, int interval, std::vector<ColorSchemes> withLooks) {
    auto config = std::make_shared<ColorSchemesConfig>();
    config->ChangeLogic = logic;
    config->Interval = interval;
    // The enum value doubles as the index into Looks. A scheme missing from withLooks gets no
    // entry, which is how a test builds an incomplete configuration.
    for (ColorSchemes scheme : withLooks) config->MaterialsSchemes.Set(scheme, Looks[static_cast<int>(scheme)]);
    return config;
}

MColorSchemes* ColorSchemesScene::CreateManager(std::shared_ptr<ColorSchemesConfig> config, bool withLight) {
    return CameraTesting::AddConfigured<MColorSchemes>("MColorSchemes", [&](MColorSchemes& manager) {
        // The move empties the captured parameter, so the callback can configure one manager only.
        CameraTesting::SerializedField<std::shared_ptr<ColorSchemesConfig>>(manager, "_schemesConfig") = std::move(config);
        CameraTesting::SerializedField<Engine::Ref<Engine::Light>>(manager, "_directionLight") = Engine::Ref<Engine::Light>(withLight ? Sun : nullptr);
    });
}

// The fog colour alone identifies a look: its red is 0.2, 0.4 or 0.6. Any other colour gives an
// empty result, so no look counts as shown.
std::optional<ColorSchemes> ColorSchemesScene::ShownLook() const {
    for (ColorSchemes scheme : kAll)
        if (Engine::RenderSettings::FogColor() == Looks[static_cast<int>(scheme)]->fogColor) return scheme;
    return std::nullopt;
}

ColorSchemes ColorSchemesScene::Current(const MColorSchemes& manager) {
    EXPECT_EQ(manager.CurrentSchemeIndex.Value(), static_cast<int>(manager.CurrentColorScheme().Value()))
        << "the index is written with the scheme";
    return manager.CurrentColorScheme().Value();
}

std::shared_ptr<ColorScheme> ColorSchemesScene::MakeLook(int i) {
    // Counting from 1 keeps the scaled values of the first look above zero. With a factor of at
    // most 3, the scaled colour channels stay at or below 0.9 and the shadow strength at 0.75.
    const float f = static_cast<float>(i + 1);
    auto look = std::make_shared<ColorScheme>();
    look->skyboxMaterial = std::make_shared<Engine::Material>(Engine::Color(0.1f * f, 0.2f, 0.3f, 1.0f));
    look->sunSource = i != 1;
    look->subtractiveShadowColor = {0.01f * f, 0.02f, 0.03f, 1.0f};
    look->ambientMode = i == 0 ? Engine::AmbientMode::Flat : (i == 1 ? Engine::AmbientMode::Skybox : Engine::AmbientMode::Custom);
    look->ambientSkyColor = {0.11f * f, 0.0f, 0.0f, 1.0f};
    look->ambientEquatorColor = {0.0f, 0.12f * f, 0.0f, 1.0f};
    look->ambientGroundColor = {0.0f, 0.0f, 0.13f * f, 1.0f};
    look->fogEnabled = i != 0;
    look->fogColor = {0.2f * f, 0.1f, 0.05f * f, 1.0f};
    look->fogStartDist = 10.0f * f;
    look->fogEndDist = 50.0f * f;
    look->lightPosition = {f, 2.0f * f, 3.0f * f};
    look->lightEulerAngles = {20.0f * f, 45.0f * f, 0.0f};
    look->lightColor = {1.0f, 0.3f * f, 0.2f, 1.0f};
    look->shadowStrength = 0.25f * f;
    look->shadowBias = 0.01f * f;
    look->shadowNormalBias = 0.1f * f;
    look->shadowNearPlane = 0.05f * f;
    look->boxMaterial = std::make_shared<Engine::Material>(Engine::Color(0.3f * f, 0.6f, 0.9f, 1.0f));
    look->bucketMaterial = std::make_shared<Engine::Material>(Engine::Color(0.9f, 0.6f, 0.3f * f, 1.0f));
    return look;
}

} // namespace ColorSchemesTesting
