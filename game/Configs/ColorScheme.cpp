/*
 * Copies a scheme's stored values to two targets: the scene-wide render settings, reached through
 * static setters, and one light handed in by the caller. Both methods only read the scheme, and
 * neither relies on the other having run.
 */
#include "game/Configs/ColorScheme.h"

#include "engine/Transform.h"
#include "engine/rendering/Light.h"

namespace Corvane::Tessaroid::Configs {

using Engine::RenderSettings;

void ColorScheme::ApplyToRenderSettings(Engine::Light* sun) const {
    RenderSettings::SetFog(false);
    RenderSettings::SetSkybox(skyboxMaterial);
    // The flag only chooses between the caller's light and no sun, so a null `sun` means no sun
    // even when sunSource is true.
    RenderSettings::SetSun(sunSource ? sun : nullptr);
    RenderSettings::SetSubtractiveShadowColor(subtractiveShadowColor);
    RenderSettings::SetAmbientEquatorColor(ambientEquatorColor);
    RenderSettings::SetAmbientGroundColor(ambientGroundColor);
    RenderSettings::SetAmbientSkyColor(ambientSkyColor);
    RenderSettings::SetAmbientMode(ambientMode);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogStartDistance(fogStartDist);
    RenderSettings::SetFogEndDistance(fogEndDist);
    RenderSettings::SetFog(fogEnabled);
}

void ColorScheme::ApplyToLight(Engine::Light& light) const {
    Engine::Transform& transform = light.GetTransform();
    transform.SetPosition(lightPosition);
    transform.SetEulerAngles(lightEulerAngles);
    light.SetColor(lightColor);
    light.SetShadowStrength(shadowStrength);
    light.SetShadowBias(shadowBias);
    light.SetShadowNormalBias(shadowNormalBias);
    light.SetShadowNearPlane(shadowNearPlane);
}

} // namespace Corvane::Tessaroid::Configs
