#pragma once
#include "engine/Behaviour.h"
#include "engine/EnumInfo.h"
#include "engine/Math.h"
#include "engine/SerializedField.h"

#include <tuple>

namespace Engine {

enum class LightType { Directional };

} // namespace Engine

TESSAROID_ENUM(Engine::LightType, Directional)

namespace Engine {

// A light at its object's transform. Data only: the renderer reads it each frame. A directional
// light shines along its transform's +Z (Direction()), from infinitely far away, so only the
// rotation of its object matters.
class Light final : public Behaviour {
public:
    // The first live (enabled, active) directional light, in the order the lights were enabled;
    // null when there is none.
    static Light* Directional();

    LightType Type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    // Linear colour; the renderer multiplies it by Intensity().
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    // 0: casts no shadow; 1: the shadowed side gets no light from this light at all.
    float ShadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float strength) { _shadowStrength = strength; }
    // Depth offset against shadow acne, in world units along the light direction.
    float ShadowBias() const { return _shadowBias; }
    void SetShadowBias(float bias) { _shadowBias = bias; }
    // Offset of the receiving surface along its normal, in world units.
    float ShadowNormalBias() const { return _shadowNormalBias; }
    void SetShadowNormalBias(float bias) { _shadowNormalBias = bias; }
    // Nearest distance from the light at which objects still cast shadows.
    float ShadowNearPlane() const { return _shadowNearPlane; }
    void SetShadowNearPlane(float distance) { _shadowNearPlane = distance; }

    // Unit world direction the light travels in (its transform's +Z).
    Vector3 Direction() const;

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("type", &Light::_type),
                          MakeField("color", &Light::_color),
                          MakeField("intensity", &Light::_intensity),
                          MakeField("shadowStrength", &Light::_shadowStrength),
                          MakeField("shadowBias", &Light::_shadowBias),
                          MakeField("shadowNormalBias", &Light::_shadowNormalBias),
                          MakeField("shadowNearPlane", &Light::_shadowNearPlane)};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType _type = LightType::Directional;
    Color _color{1.0f, 0.96f, 0.84f, 1.0f}; // a slightly warm daylight
    float _intensity = 1.0f;
    float _shadowStrength = 1.0f;
    float _shadowBias = 0.05f;
    float _shadowNormalBias = 0.4f;
    float _shadowNearPlane = 0.2f;
};

} // namespace Engine
