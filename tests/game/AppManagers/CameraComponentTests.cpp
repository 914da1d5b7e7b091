/*
 * Checks which camera counts as the main one and how a camera maps between world, screen and clip
 * space. The mapping tests place a camera at a known pose, compare pixels or depths with values
 * worked out by hand, and check the way back by casting a ray through a projected pixel. Screen
 * points have their origin at the bottom left and carry the distance along the view direction in
 * z.
 */
#include "engine/Engine.h"
#include "engine/rendering/Camera.h"
#include "support/HeadlessFixture.h"
#include "support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

using Testing::ExpectNear;
using Testing::kPositionTolerance;
const Vector2 kScreen(1280.0f, 720.0f);

class CameraComponent : public Testing::HeadlessFixture {
protected:
    static Camera* MakeCamera(const std::string& name, const std::string& tag = "MainCamera") {
        GameObject* object = GameObject::Create(name);
        object->SetTag(tag);
        return object->AddComponent<Camera>();
    }
};

} // namespace

TEST_F(CameraComponent, MainIsTheFirstLiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = MakeCamera("Overlay", "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::Main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), second) << "re-enabled, it queues behind the camera that stayed on";

    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    // A frame is stepped after Destroy so that the removal has taken effect before Main() is asked
    // again.
    Object::Destroy(&first->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(Camera::Main(), nullptr);
    untagged->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), untagged) << "the tag is read when asked";
}

TEST_F(CameraComponent, WorldPointsLandOnTheExpectedPixels) {
    Camera* camera = MakeCamera("Camera");
    Transform& transform = camera->GetTransform();
    transform.SetPosition({1.0f, 2.0f, 3.0f});
    transform.SetRotation(Math::Euler({0.0f, 90.0f, 0.0f})); // looking along +X, right is -Z
    // Half of the 60-degree default field of view, seen 10 units ahead: 10 × tan 30° is about
    // 5.77, and the 16:9 screen widens it to about 10.26.
    const float halfHeight = 10.0f * std::tan(30.0f * Math::kDeg2Rad);
    const float halfWidth = halfHeight * kScreen.x / kScreen.y;

    struct Case {
        const char* What;
        Vector3 World;
        // A point behind the camera still gets a pixel; its negative z is what tells it apart.
        Vector3 Screen;
    } cases[] = {
        {"straight ahead", {11.0f, 2.0f, 3.0f}, {640.0f, 360.0f, 10.0f}},
        {"top edge of the view", {11.0f, 2.0f + halfHeight, 3.0f}, {640.0f, 720.0f, 10.0f}},
        {"right edge of the view", {11.0f, 2.0f, 3.0f - halfWidth}, {1280.0f, 360.0f, 10.0f}},
        {"bottom-left corner", {11.0f, 2.0f - halfHeight, 3.0f + halfWidth}, {0.0f, 0.0f, 10.0f}},
        {"behind the camera", {-4.0f, 2.0f, 3.0f}, {640.0f, 360.0f, -5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ExpectNear(camera->WorldToScreenPoint(c.World, kScreen), c.Screen);
    }
}

TEST_F(CameraComponent, ScreenRaysStartOnTheNearPlaneAndPassThroughWhatThePixelShows) {
    GameObject* parent = GameObject::Create("Rig");
    parent->GetTransform().SetLocalScale({2.0f, 3.0f, 0.5f}); // a scaled rig must not warp the view
    Camera* camera = MakeCamera("Camera");
    camera->GetTransform().SetParent(&parent->GetTransform());
    // Set after the parenting and in world space, so the pose is the same whatever the rig's scale
    // does to local values.
    camera->GetTransform().SetPosition({-3.0f, 4.0f, 1.0f});
    camera->GetTransform().SetRotation(Math::Euler({25.0f, -40.0f, 10.0f}));
    camera->SetFieldOfView(45.0f);
    camera->SetNearClipPlane(0.5f);

    const Vector3 forward = camera->GetTransform().Forward();
    for (const Vector3 world : {Vector3(2.0f, 0.0f, 6.0f), Vector3(-8.0f, -3.0f, 9.0f), Vector3(-3.0f, 1.0f, 20.0f)}) {
        const Vector3 screen = camera->WorldToScreenPoint(world, kScreen);
        ASSERT_GT(screen.z, 0.0f);
        // The depth in z runs along the view direction; it is not the straight distance to the
        // point.
        EXPECT_NEAR(screen.z, glm::dot(world - Vector3(-3.0f, 4.0f, 1.0f), forward), kPositionTolerance);
        const Camera::Ray ray = camera->ScreenToWorldRay(Vector2(screen), kScreen);
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(ray.Origin - Vector3(-3.0f, 4.0f, 1.0f), forward), 0.5f, kPositionTolerance);
        // The point lies on the ray: its offset from the origin is parallel to the direction.
        const Vector3 toPoint = world - ray.Origin;
        // Projecting the offset onto the unit direction gives the nearest point of the ray, which
        // equals world only if the ray passes through it.
        ExpectNear(ray.Origin + ray.Direction * glm::dot(toPoint, ray.Direction), world, 2e-3f);
    }
}

TEST_F(CameraComponent, ProjectionMapsTheClipPlanesToTheDepthRange) {
    Camera* camera = MakeCamera("Camera");
    camera->SetNearClipPlane(0.3f);
    camera->SetFarClipPlane(1000.0f);
    const Matrix4 viewToClip = camera->ProjectionMatrix(16.0f / 9.0f) * camera->ViewMatrix();
    auto depth = [&](float distance) {
        // The camera keeps its starting pose, at the origin and looking along +Z, so (0, 0,
        // distance) lies straight ahead.
        Vector4 clip = viewToClip * Vector4(0.0f, 0.0f, distance, 1.0f);
        // Dividing by w gives the normalised depth, -1 on the near plane and 1 on the far one.
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(0.3f), -1.0f, 1e-4f);
    EXPECT_NEAR(depth(1000.0f), 1.0f, 1e-4f);
    EXPECT_EQ(camera->FieldOfView(), 60.0f);
}
