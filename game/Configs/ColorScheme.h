#pragma once
#include "engine/Math.h"
#include "engine/SerializedField.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/assets/Asset.h"
#include "engine/assets/DataAsset.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"

#include <memory>
#include <tuple>

namespace Engine {
class Light;
}

namespace Corvane::Tessaroid::Configs {

// One named look of the play scene: sky, ambient light, fog, the directional light's pose, colour
// and shadows, and the materials of the play area's box and of the bucket. Colours left out of the
// data are zero (black and transparent), so a scheme states every colour it uses.
class ColorScheme final : public Engine::DataAsset {
public:
    std::shared_ptr<Engine::Material> skyboxMaterial;
    bool sunSource = true; // the directional light is the sky's sun; none when false
    Engine::Color subtractiveShadowColor = Engine::Color::Clear();
    Engine::AmbientMode ambientMode = Engine::AmbientMode::Trilight;
    Engine::Color ambientSkyColor = Engine::Color::Clear();
    Engine::Color ambientEquatorColor = Engine::Color::Clear();
    Engine::Color ambientGroundColor = Engine::Color::Clear();
    bool fogEnabled = true;
    Engine::Color fogColor = Engine::Color::Clear();
    float fogStartDist = 0.0f;
    float fogEndDist = 0.0f;
    Engine::Vector3 lightPosition{0.0f};
    Engine::Vector3 lightEulerAngles{0.0f}; // world Euler angles in degrees
    Engine::Color lightColor = Engine::Color::Clear();
    float shadowStrength = 0.0f;
    float shadowBias = 0.0f;
    float shadowNormalBias = 0.0f;
    float shadowNearPlane = 0.0f;
    std::shared_ptr<Engine::Material> boxMaterial;    // set on the play area's box by the level
    std::shared_ptr<Engine::Material> bucketMaterial; // set on the bucket by the level

    // Writes the lighting part into the scene's render settings. Fog goes off first and comes back
    // last, so no frame ever draws with the fog of one scheme and the distances of another.
    // `sun` becomes the sky's sun when sunSource is set.
    void ApplyToRenderSettings(Engine::Light* sun) const;
    // Puts the light where the scheme wants it (world position and Euler angles) and gives it the
    // scheme's colour and shadows; its intensity stays.
    void ApplyToLight(Engine::Light& light) const;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("skyboxMaterial", &ColorScheme::skyboxMaterial),
                          MakeField("sunSource", &ColorScheme::sunSource),
                          MakeField("subtractiveShadowColor", &ColorScheme::subtractiveShadowColor),
                          MakeField("ambientMode", &ColorScheme::ambientMode),
                          MakeField("ambientSkyColor", &ColorScheme::ambientSkyColor),
                          MakeField("ambientEquatorColor", &ColorScheme::ambientEquatorColor),
                          MakeField("ambientGroundColor", &ColorScheme::ambientGroundColor),
                          MakeField("fogEnabled", &ColorScheme::fogEnabled),
                          MakeField("fogColor", &ColorScheme::fogColor),
                          MakeField("fogStartDist", &ColorScheme::fogStartDist),
                          MakeField("fogEndDist", &ColorScheme::fogEndDist),
                          MakeField("lightPosition", &ColorScheme::lightPosition),
                          MakeField("lightEulerAngles", &ColorScheme::lightEulerAngles),
                          MakeField("lightColor", &ColorScheme::lightColor),
                          MakeField("shadowStrength", &ColorScheme::shadowStrength),
                          MakeField("shadowBias", &ColorScheme::shadowBias),
                          MakeField("shadowNormalBias", &ColorScheme::shadowNormalBias),
                          MakeField("shadowNearPlane", &ColorScheme::shadowNearPlane),
                          MakeField("boxMaterial", &ColorScheme::boxMaterial),
                          MakeField("bucketMaterial", &ColorScheme::bucketMaterial)};
    }
};

} // namespace Corvane::Tessaroid::Configs
