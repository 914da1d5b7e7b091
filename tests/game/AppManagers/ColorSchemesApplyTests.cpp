/*
 * Checks what applying a color scheme does to the scene: which values reach the render settings
 * and the directional light, and what happens to the scheme's materials when it is replaced. Each
 * test starts the manager on a saved level, moves to other levels through the reload event and
 * compares the scene with the matching entry of Looks. Switching the manager off and on again is
 * covered too.
 */
#include "ColorSchemesScene.h"

#include "engine/Transform.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"
#include "game/AppManagers/MData.h"
#include "game/AppManagers/MWorld.h"

namespace ColorSchemesTesting {
namespace {

using Engine::Color;
using Engine::RenderSettings;

class ColorSchemeLooks : public ColorSchemesScene {
protected:
    // A session on `level` with one scheme per level.
    MColorSchemes* StartOnLevel(int level, bool withLight = true) {
        // The level is saved before the manager exists because the manager picks its first scheme
        // from it as it starts.
        Round.Data->Level.SetValue(level);
        return CreateManager(Config(ColorSchemeChangeLogic::ChangeWithLevelProgression, 1), withLight);
    }
    void ShowLevel(int level) {
        // The manager takes its scheme from the saved level when the reload event fires, so the
        // value has to be set first. With interval 1, level 0 gives scheme 1, level 1 scheme 2 and
        // level 2 scheme 3.
        Round.Data->Level.SetValue(level);
        Round.World->LevelReloading.Execute();
    }
};

TEST_F(ColorSchemeLooks, EveryLightingValueOfTheSchemeReachesTheRenderSettingsAndTheLight) {
    // Set before the manager starts, so the intensity check in the loop can tell whether a scheme
    // has overwritten it.
    Sun->SetIntensity(1.5f);
    StartOnLevel(0);
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE("scheme " + std::to_string(level + 1));
        ShowLevel(level);
        const ColorScheme& look = *Looks[static_cast<size_t>(level)];
        EXPECT_EQ(RenderSettings::Skybox(), look.skyboxMaterial);
        // The scheme's sunSource decides whether the scene's light is registered as the sun or no
        // light is.
        EXPECT_EQ(RenderSettings::Sun(), look.sunSource ? Sun : nullptr);
        EXPECT_EQ(RenderSettings::SubtractiveShadowColor(), look.subtractiveShadowColor);
        EXPECT_EQ(RenderSettings::GetAmbientMode(), look.ambientMode);
        EXPECT_EQ(RenderSettings::AmbientSkyColor(), look.ambientSkyColor);
        EXPECT_EQ(RenderSettings::AmbientEquatorColor(), look.ambientEquatorColor);
        EXPECT_EQ(RenderSettings::AmbientGroundColor(), look.ambientGroundColor);
        EXPECT_EQ(RenderSettings::Fog(), look.fogEnabled);
        EXPECT_EQ(RenderSettings::FogColor(), look.fogColor);
        EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), look.fogStartDist);
        EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), look.fogEndDist);

        const Engine::Transform& pose = Sun->GetTransform();
        EXPECT_EQ(pose.Position(), look.lightPosition);
        // The expected direction is the +Z axis turned by the scheme's Euler angles. It is
        // compared by distance because the rotation leaves rounding errors.
        const Engine::Vector3 expected = Engine::Math::Euler(look.lightEulerAngles) * Engine::Vector3(0, 0, 1);
        EXPECT_NEAR(glm::length(Sun->Direction() - expected), 0.0f, 1e-5f) << "the light turns to the scheme's angles";
        EXPECT_EQ(Sun->GetColor(), look.lightColor);
        EXPECT_FLOAT_EQ(Sun->ShadowStrength(), look.shadowStrength);
        EXPECT_FLOAT_EQ(Sun->ShadowBias(), look.shadowBias);
        EXPECT_FLOAT_EQ(Sun->ShadowNormalBias(), look.shadowNormalBias);
        EXPECT_FLOAT_EQ(Sun->ShadowNearPlane(), look.shadowNearPlane);
        EXPECT_FLOAT_EQ(Sun->Intensity(), 1.5f) << "a scheme has no intensity of its own";
    }
}

TEST_F(ColorSchemeLooks, WithoutTheLightTheRenderSettingsStillChangeAndTheManagerSaysWhy) {
    StartOnLevel(2, false);
    EXPECT_EQ(ShownLook(), ColorSchemes::ColorScheme3);
    EXPECT_EQ(RenderSettings::Sun(), nullptr);
    EXPECT_EQ(Log().Count(Engine::LogLevel::Warning, "[ColorSchemesManager]: the directional light is not stated"), 1);
}

TEST_F(ColorSchemeLooks, TintsOnTheMaterialsOfAShownSchemeAreUndoneWhenItGoesOrTheManagerStops) {
    MColorSchemes* manager = StartOnLevel(0);
    const Color box = Looks[0]->boxMaterial->GetColor();
    const Color sky = Looks[0]->skyboxMaterial->GetColor();
    // The tint goes onto the scheme's own material object, so without the undo it would still be
    // there when the scheme is shown again.
    Looks[0]->boxMaterial->SetColor(Color::Green());
    Looks[0]->skyboxMaterial->SetColor(Color::Green());
    ShowLevel(1);
    EXPECT_EQ(Looks[0]->boxMaterial->GetColor(), box);
    EXPECT_EQ(Looks[0]->skyboxMaterial->GetColor(), sky);

    const Color bucket = Looks[1]->bucketMaterial->GetColor();
    Looks[1]->bucketMaterial->SetColor(Color::Green());
    // Disabling has to undo tints as a scheme change does, but it leaves the render settings as
    // they are.
    manager->SetEnabled(false);
    EXPECT_EQ(Looks[1]->bucketMaterial->GetColor(), bucket);
    EXPECT_EQ(ShownLook(), ColorSchemes::ColorScheme2) << "the scene keeps the last look";

    Looks[0]->boxMaterial->SetColor(Color::Green());
    ShowLevel(0);
    EXPECT_EQ(ShownLook(), ColorSchemes::ColorScheme2) << "switched off, the manager follows nothing";
    // The manager is off and undoes nothing, so the test puts the colour back itself before
    // switching it on.
    Looks[0]->boxMaterial->SetColor(box);

    // The saved level is still 0 from the step above, hence scheme 1.
    manager->SetEnabled(true);
    EXPECT_EQ(ShownLook(), ColorSchemes::ColorScheme1) << "switched on again, it starts over from the saved level";
    ShowLevel(2);
    EXPECT_EQ(ShownLook(), ColorSchemes::ColorScheme3);
}

} // namespace
} // namespace ColorSchemesTesting
