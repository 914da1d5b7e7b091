#pragma once
#include "engine/EnumInfo.h"
#include "engine/Math.h"
#include "engine/rendering/Material.h"

#include <memory>
#include <string_view>

namespace Engine {

class Light;

// Where the ambient light of the scene comes from.
//   Skybox:   the colours of the skybox material (top, horizon, bottom);
//   Trilight: AmbientSkyColor from above, AmbientEquatorColor from the sides, AmbientGroundColor from below;
//   Flat:     AmbientSkyColor from every direction;
//   Custom:   the three colours as set, like Trilight, for code that drives them itself.
enum class AmbientMode { Skybox, Trilight, Flat, Custom };

} // namespace Engine

TESSAROID_ENUM(Engine::AmbientMode, Skybox, Trilight, Flat, Custom)

namespace Engine {

// The scene-wide settings the renderer reads each frame: sky, sun, ambient light and fog.
// Everything returns to its default whenever an engine starts or ends, so one scene never sees the
// settings of the last.
class RenderSettings final {
public:
    // Colour properties of a gradient-sky material. The sky runs from the bottom colour straight
    // down through the horizon colour to the top colour straight up; the material's own colour
    // tints all three. Missing properties read as white.
    static constexpr std::string_view kSkyTopColor = "_TopColor";
    static constexpr std::string_view kSkyHorizonColor = "_HorizonColor";
    static constexpr std::string_view kSkyBottomColor = "_BottomColor";
    // Float property: how tightly the horizon colour hugs the horizon (1 = a linear blend over
    // the whole half sphere; larger = a thinner band). Missing or non-positive reads as 1.
    static constexpr std::string_view kSkyExponent = "_Exponent";

    // The ambient light by direction, after the mode is applied.
    struct AmbientColors {
        Color Sky;
        Color Equator;
        Color Ground;
    };

    RenderSettings() = delete;

    // Null: no sky; the camera clears to its background colour.
    static const std::shared_ptr<Material>& Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);

    // The light the sky follows (where a sky draws its sun): the one given to SetSun, null when none
    // was given or it has been destroyed. The scene is lit by its live lights whether or not one of
    // them is the sun: the renderer takes those from Light::Directional().
    static Light* Sun();
    static void SetSun(Light* light);

    // Colour of surfaces in the sun's shadow when lighting is baked subtractively.
    static const Color& SubtractiveShadowColor();
    static void SetSubtractiveShadowColor(const Color& color);

    static AmbientMode GetAmbientMode();
    static void SetAmbientMode(AmbientMode mode);
    static const Color& AmbientSkyColor();
    static void SetAmbientSkyColor(const Color& color);
    static const Color& AmbientEquatorColor();
    static void SetAmbientEquatorColor(const Color& color);
    static const Color& AmbientGroundColor();
    static void SetAmbientGroundColor(const Color& color);
    // Sky, equator and ground colours as the current mode defines them. Skybox mode without a
    // skybox falls back to the three ambient colours.
    static AmbientColors ResolvedAmbient();

    // Linear fog: no fog up to FogStartDistance from the camera, full FogColor from FogEndDistance.
    static bool Fog();
    static void SetFog(bool enabled);
    static const Color& FogColor();
    static void SetFogColor(const Color& color);
    static float FogStartDistance();
    static void SetFogStartDistance(float distance);
    static float FogEndDistance();
    static void SetFogEndDistance(float distance);
};

} // namespace Engine
