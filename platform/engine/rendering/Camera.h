#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/SerializedField.h"

#include <tuple>

namespace Engine {

// A perspective camera at its object's transform, looking along the transform's +Z with +Y up.
// Pure math: the renderer reads the matrices, and headless runs (UI raycasts, world-space canvases,
// tests) use the same projections without any graphics context.
//
// Screen points are in pixels with the origin at the bottom-left corner of the screen.
class Camera final : public Behaviour {
public:
    struct Ray {
        Vector3 Origin{0.0f};
        Vector3 Direction{0.0f, 0.0f, 1.0f}; // unit length
    };

    // The first live (enabled, active) camera tagged "MainCamera", in the order the cameras were
    // enabled; null when there is none.
    static Camera* Main();

    // Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }
    const Color& BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) { _backgroundColor = color; }

    // Camera space to clip space for a viewport of `aspect` = width / height (OpenGL clip
    // conventions: depth -1 at the near plane, +1 at the far plane).
    Matrix4 ProjectionMatrix(float aspect) const;
    // World space to camera space. Camera space is right-handed and looks down -Z, so the
    // transform's +Z forward becomes -Z; the transform's scale is ignored, a scaled parent never
    // distorts the view.
    Matrix4 ViewMatrix() const;

    // x, y: the pixel the point lands on for a screen of `screenSize` pixels; z: its distance in front
    // of the camera along the view direction in world units (negative behind the camera).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const;
    // The ray from the near plane through the pixel `screenPoint` of a screen of `screenSize` pixels.
    Ray ScreenToWorldRay(const Vector2& screenPoint, const Vector2& screenSize) const;

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("fieldOfView", &Camera::_fieldOfView), MakeField("nearClipPlane", &Camera::_nearClipPlane),
                          MakeField("farClipPlane", &Camera::_farClipPlane),
                          MakeField("backgroundColor", &Camera::_backgroundColor)};
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static float AspectOf(const Vector2& screenSize);

    float _fieldOfView = 60.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    Color _backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
};

} // namespace Engine
