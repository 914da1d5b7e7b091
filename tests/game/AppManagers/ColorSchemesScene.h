#pragma once
#include "engine/Engine.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MColorSchemes.h"
#include "game/Configs/ColorScheme.h"
#include "game/Configs/ColorSchemesConfig.h"
#include "game/GameTypes.h"
#include "game/AppManagers/CameraRoundManagers.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ColorSchemesTesting {

using Corvane::Tessaroid::AppManagers::MColorSchemes;
using Corvane::Tessaroid::Configs::ColorScheme;
using Corvane::Tessaroid::Configs::ColorSchemeChangeLogic;
using Corvane::Tessaroid::Configs::ColorSchemes;
using Corvane::Tessaroid::Configs::ColorSchemesConfig;

// The round managers of the main scene, a directional light, and one look per scheme that differs
// from the others in every value, so the render settings tell which look was applied last.
class ColorSchemesScene : public Testing::HeadlessFixture {
protected:
    static constexpr std::array<ColorSchemes, 3> kAll{ColorSchemes::ColorScheme1, ColorSchemes::ColorScheme2, ColorSchemes::ColorScheme3};

    void SetUp() override {
        HeadlessFixture::SetUp();
        Corvane::Tessaroid::RegisterGameTypes();
        ASSERT_NO_FATAL_FAILURE(Round.Create());
        Sun = Engine::GameObject::Create("Directional Light")->AddComponent<Engine::Light>();
        for (int i = 0; i < 3; ++i) Looks[i] = MakeLook(i);
    }

    // A configuration with a look for each listed scheme.
    std::shared_ptr<ColorSchemesConfig> Config(ColorSchemeChangeLogic logic, int interval = 1, std::vector<ColorSchemes> withLooks = {kAll.begin(), kAll.end()}) {
        auto config = std::make_shared<ColorSchemesConfig>();
        config->ChangeLogic = logic;
        config->Interval = interval;
        for (ColorSchemes scheme : withLooks) config->MaterialsSchemes.Set(scheme, Looks[static_cast<int>(scheme)]);
        return config;
    }

    MColorSchemes* CreateManager(std::shared_ptr<ColorSchemesConfig> config, bool withLight = true) {
        return CameraTesting::AddConfigured<MColorSchemes>("MColorSchemes", [&](MColorSchemes& manager) {
            CameraTesting::SerializedField<std::shared_ptr<ColorSchemesConfig>>(manager, "_schemesConfig") = std::move(config);
            CameraTesting::SerializedField<Engine::Ref<Engine::Light>>(manager, "_directionLight") = Engine::Ref<Engine::Light>(withLight ? Sun : nullptr);
        });
    }

    // The scheme whose look the render settings show, if any.
    std::optional<ColorSchemes> ShownLook() const {
        for (ColorSchemes scheme : kAll)
            if (Engine::RenderSettings::FogColor() == Looks[static_cast<int>(scheme)]->fogColor) return scheme;
        return std::nullopt;
    }

    // The manager's scheme, after checking that the index says the same.
    static ColorSchemes Current(const MColorSchemes& manager) {
        EXPECT_EQ(manager.CurrentSchemeIndex.Value(), static_cast<int>(manager.CurrentColorScheme().Value()))
            << "the index is written with the scheme";
        return manager.CurrentColorScheme().Value();
    }

    CameraTesting::RoundManagers Round;
    Engine::Light* Sun = nullptr;
    std::array<std::shared_ptr<ColorScheme>, 3> Looks;

private:
    static std::shared_ptr<ColorScheme> MakeLook(int i) {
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
};

} // namespace ColorSchemesTesting
