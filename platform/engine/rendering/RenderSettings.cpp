/*
 * Keeps the scene-wide sky, sun, ambient and fog settings in one resettable object behind static
 * accessors. The setters store what they are given without checks, and the getters read it back
 * directly. Only the ambient light is derived: it is worked out from the mode, the three ambient
 * colours and the skybox material each time it is asked for, so no cached result can go stale.
 */
#include "engine/rendering/RenderSettings.h"

#include "engine/Ref.h"
#include "engine/ResettableStatic.h"
#include "engine/rendering/Light.h" // Ref<Light> needs the complete type

namespace Engine {

namespace {

// The member initialisers are the defaults that a reset returns to, so a new setting needs its
// default here.
struct Settings {
    std::shared_ptr<Material> Skybox;
    // Held as a Ref and not as a plain pointer, so that a destroyed light reads as null through
    // Sun().
    Ref<Light> Sun;
    Color SubtractiveShadowColor{0.42f, 0.48f, 0.63f, 1.0f};
    AmbientMode Ambient = AmbientMode::Trilight;
    // A soft daylight: cool from above, neutral from the sides, a warm bounce from the ground.
    Color AmbientSky{0.62f, 0.68f, 0.78f, 1.0f};
    Color AmbientEquator{0.50f, 0.50f, 0.50f, 1.0f};
    Color AmbientGround{0.30f, 0.27f, 0.24f, 1.0f};
    bool Fog = false;
    Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float FogStart = 0.0f;
    float FogEnd = 300.0f;
};

ResettableStatic<Settings> g_settings;

// Multiplies channel by channel, alpha included: 0.6 under a tint of 0.5 becomes 0.3, and a white
// tint changes nothing.
Color Tinted(const Color& color, const Color& tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

} // namespace

const std::shared_ptr<Material>& RenderSettings::Skybox() { return g_settings->Skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { g_settings->Skybox = std::move(material); }

Light* RenderSettings::Sun() { return g_settings->Sun.Get(); }
void RenderSettings::SetSun(Light* light) { g_settings->Sun = Ref<Light>(light); }

const Color& RenderSettings::SubtractiveShadowColor() { return g_settings->SubtractiveShadowColor; }
void RenderSettings::SetSubtractiveShadowColor(const Color& color) { g_settings->SubtractiveShadowColor = color; }

AmbientMode RenderSettings::GetAmbientMode() { return g_settings->Ambient; }
void RenderSettings::SetAmbientMode(AmbientMode mode) { g_settings->Ambient = mode; }
const Color& RenderSettings::AmbientSkyColor() { return g_settings->AmbientSky; }
void RenderSettings::SetAmbientSkyColor(const Color& color) { g_settings->AmbientSky = color; }
const Color& RenderSettings::AmbientEquatorColor() { return g_settings->AmbientEquator; }
void RenderSettings::SetAmbientEquatorColor(const Color& color) { g_settings->AmbientEquator = color; }
const Color& RenderSettings::AmbientGroundColor() { return g_settings->AmbientGround; }
void RenderSettings::SetAmbientGroundColor(const Color& color) { g_settings->AmbientGround = color; }

// Skybox and Flat return from inside the switch when they apply; whatever breaks out of it gets
// the three stored colours.
RenderSettings::AmbientColors RenderSettings::ResolvedAmbient() {
    const Settings& settings = *g_settings;
    switch (settings.Ambient) {
    case AmbientMode::Skybox:
        if (const Material* sky = settings.Skybox.get()) {
            const Color& tint = sky->GetColor();
            // A sky property that was never set reads as white, so its entry becomes the plain
            // tint. The exponent property plays no part here.
            return {Tinted(sky->GetColorProperty(kSkyTopColor), tint), Tinted(sky->GetColorProperty(kSkyHorizonColor), tint),
                    Tinted(sky->GetColorProperty(kSkyBottomColor), tint)};
        }
        break;
    case AmbientMode::Flat:
        // The equator and ground colours stay stored but unused, so going back to Trilight brings
        // them back.
        return {settings.AmbientSky, settings.AmbientSky, settings.AmbientSky};
    case AmbientMode::Trilight:
    case AmbientMode::Custom:
        break;
    }
    return {settings.AmbientSky, settings.AmbientEquator, settings.AmbientGround};
}

bool RenderSettings::Fog() { return g_settings->Fog; }
void RenderSettings::SetFog(bool enabled) { g_settings->Fog = enabled; }
const Color& RenderSettings::FogColor() { return g_settings->FogColor; }
void RenderSettings::SetFogColor(const Color& color) { g_settings->FogColor = color; }
float RenderSettings::FogStartDistance() { return g_settings->FogStart; }
// Start and end are stored independently, and neither setter compares them; keeping the start
// below the end is up to the caller.
void RenderSettings::SetFogStartDistance(float distance) { g_settings->FogStart = distance; }
float RenderSettings::FogEndDistance() { return g_settings->FogEnd; }
void RenderSettings::SetFogEndDistance(float distance) { g_settings->FogEnd = distance; }

} // namespace Engine
