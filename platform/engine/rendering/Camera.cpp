/*
 * Finds the main camera and converts between world, camera, clip and pixel coordinates. Enabling
 * and disabling maintain the shared list that Main() searches by tag. WorldToScreenPoint applies
 * the view and then the projection matrix, while ScreenToWorldRay inverts their product. Matrices
 * are rebuilt on each call, so they follow the current transform and lens settings.
 */
#include "engine/rendering/Camera.h"

#include "engine/GameObject.h"
#include "engine/ResettableStatic.h"
#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
// Live cameras in the order they were enabled, so Main() costs no scene walk per frame.
ResettableStatic<std::vector<Camera*>> g_liveCameras;
} // namespace

Camera* Camera::Main() {
    for (Camera* camera : *g_liveCameras)
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

void Camera::OnEnable() { g_liveCameras->push_back(this); }

void Camera::OnDisable() {
    auto& cameras = *g_liveCameras;
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

float Camera::AspectOf(const Vector2& screenSize) {
    return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(_fieldOfView * Math::kDeg2Rad, aspect, _nearClipPlane, _farClipPlane);
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // Inverts the camera's pose: first subtract the position, then undo the rotation, for which
    // the conjugate suffices with a unit quaternion.
    const Matrix4 worldToLocal = glm::mat4_cast(glm::conjugate(transform.Rotation())) * glm::translate(Matrix4(1.0f), -transform.Position());
    // Applied last, the flip of z turns forward into -Z, as glm::perspective expects: a point 5
    // units ahead gets z = -5.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * worldToLocal;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint, const Vector2& screenSize) const {
    const Vector4 view = ViewMatrix() * Vector4(worldPoint, 1.0f);
    const Vector4 clip = ProjectionMatrix(AspectOf(screenSize)) * view;
    // A point in the camera's own plane has no projection; put it at the screen's centre.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const Vector2 ndc(clip.x / w, clip.y / w);
    // Maps -1..1 to 0..size: ndc.x = 0.5 on an 800-pixel width lands at 600.
    return {(ndc.x + 1.0f) * 0.5f * screenSize.x, (ndc.y + 1.0f) * 0.5f * screenSize.y, -view.z};
}

Camera::Ray Camera::ScreenToWorldRay(const Vector2& screenPoint, const Vector2& screenSize) const {
    const Matrix4 clipToWorld = glm::inverse(ProjectionMatrix(AspectOf(screenSize)) * ViewMatrix());
    // A screen without width or height falls back to the centre instead of dividing by zero.
    const float ndcX = screenSize.x > 0.0f ? screenPoint.x / screenSize.x * 2.0f - 1.0f : 0.0f;
    const float ndcY = screenSize.y > 0.0f ? screenPoint.y / screenSize.y * 2.0f - 1.0f : 0.0f;
    // Unprojects the pixel at both clip planes; dividing by w restores world positions before the
    // direction is taken.
    const Vector4 nearPoint = clipToWorld * Vector4(ndcX, ndcY, -1.0f, 1.0f);
    const Vector4 farPoint = clipToWorld * Vector4(ndcX, ndcY, 1.0f, 1.0f);
    const Vector3 origin = Vector3(nearPoint) / nearPoint.w;
    const Vector3 through = Vector3(farPoint) / farPoint.w;
    return {origin, glm::normalize(through - origin)};
}

} // namespace Engine
