/*
 * Tests the helpers that tween a transform's position, scale and rotation, and the blending of
 * colors, vectors and quaternions. The objects hang under a parent that is moved, turned and
 * scaled, so a mix-up of world and local space changes the numbers. Most checks stop halfway,
 * after two frames of 0.25 s, where a linear tween of one second has covered half its way.
 * Rotations are compared as orientations, since one orientation can be written in more than one
 * way.
 */
#include "TweenFixture.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tweens;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Same orientation: q and -q are one rotation.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    const float dot = std::abs(glm::dot(a, b));
    // For unit quaternions the absolute dot product is the cosine of half the angle between them.
    // The limit of 1 - 1e-5 therefore accepts a difference of about half a degree.
    if (dot > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ (|dot| = " << dot << ")";
}

::testing::AssertionResult Near(const Vector3& a, const Vector3& b) {
    // Each component must be closer than 1e-4; a single one further off fails the check.
    if (glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-4f)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

class TweenShortcuts : public Testing::TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        Parent = &Engine::GameObject::Create("Parent")->GetTransform();
        // Position, rotation and scale all differ from the defaults, so that world and local
        // values of a child do not agree by accident.
        Parent->SetPosition({10, 0, 0});
        Parent->SetRotation(Engine::Math::AngleAxis(90.0f, {0, 1, 0}));
        Parent->SetLocalScale({2, 2, 2});
        Child = &Engine::GameObject::Create("Child", Parent)->GetTransform();
    }

    Engine::Transform* Parent = nullptr;
    Engine::Transform* Child = nullptr;
};

TEST_F(TweenShortcuts, MovesInWorldOrLocalSpace) {
    // The child sits at its parent's origin, world x = 10, so halfway to 20 is 15.
    DOMove(*Child, {20, 0, 0}, 1.0f)->SetEase(Ease::Linear);
    StepFrames(2);
    EXPECT_TRUE(Near(Child->Position(), {15, 0, 0}));

    auto* other = &Engine::GameObject::Create("Other", Parent)->GetTransform();
    DOLocalMove(*other, {0, 4, 0}, 1.0f)->SetEase(Ease::Linear);
    StepFrames(2);
    EXPECT_TRUE(Near(other->LocalPosition(), {0, 2, 0}));
    // Local (0, 2, 0) is doubled by the parent's scale to 4 upwards. The parent's turn about the y
    // axis does not change that direction.
    EXPECT_TRUE(Near(other->Position(), {10, 4, 0})) << "the parent's scale of 2 applies to local moves";
}

TEST_F(TweenShortcuts, ScalesLocally) {
    DOScale(*Child, 3.0f, 1.0f)->SetEase(Ease::Linear);
    StepFrames(2);
    EXPECT_TRUE(Near(Child->LocalScale(), {2, 2, 2}));
    // Two frames are the whole 0.5 s, so the end value is reached whatever the ease.
    DOScale(*Parent, Vector3{1, 2, 3}, 0.5f);
    StepFrames(2);
    EXPECT_TRUE(Near(Parent->LocalScale(), {1, 2, 3}));
}

TEST_F(TweenShortcuts, RotatesInWorldOrLocalSpace) {
    DORotate(*Child, Engine::Math::AngleAxis(180.0f, {0, 1, 0}), 1.0f)->SetEase(Ease::Linear);
    StepFrames(2);
    EXPECT_TRUE(SameRotation(Child->Rotation(), Engine::Math::AngleAxis(135.0f, {0, 1, 0})))
        << "halfway from the parent's 90 degrees to 180";

    auto* other = &Engine::GameObject::Create("Other", Parent)->GetTransform();
    // The vector holds Euler angles in degrees. The new object starts without a local rotation, so
    // half of 90 about x is 45.
    DOLocalRotate(*other, Vector3{90, 0, 0}, 1.0f)->SetEase(Ease::Linear);
    StepFrames(2);
    EXPECT_TRUE(SameRotation(other->LocalRotation(), Engine::Math::Euler({45, 0, 0})));
}

TEST_F(TweenShortcuts, EulerRotationBeyond360TurnsAllTheWay) {
    auto* spinner = &Engine::GameObject::Create("Spinner")->GetTransform();
    auto* fast = &Engine::GameObject::Create("Fast")->GetTransform();
    // In this mode the angles themselves are blended: -90 after one frame and -180 after two,
    // which is the same orientation as 180. The default mode below blends orientations, and there
    // -360 equals the start.
    DOLocalRotate(*spinner, Vector3{0, 0, -360}, 1.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    DOLocalRotate(*fast, Vector3{0, 0, -360}, 1.0f)->SetEase(Ease::Linear);
    StepFrames(1);
    EXPECT_TRUE(SameRotation(spinner->LocalRotation(), Engine::Math::AngleAxis(-90.0f, {0, 0, 1})));
    StepFrames(1);
    EXPECT_TRUE(SameRotation(spinner->LocalRotation(), Engine::Math::AngleAxis(180.0f, {0, 0, 1})));
    EXPECT_TRUE(SameRotation(fast->LocalRotation(), Engine::Math::Identity())) << "the shortest arc to -360 is none";

    auto* world = &Engine::GameObject::Create("World", Parent)->GetTransform();
    // The object takes over the parent's 90 degrees. Since 450 is the same orientation as 90, a
    // shortest-arc tween would stand still, whereas the full turn is at 90 + 180 = 270 by now.
    DORotate(*world, Vector3{0, 450, 0}, 1.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    StepFrames(2);
    EXPECT_TRUE(SameRotation(world->Rotation(), Engine::Math::AngleAxis(270.0f, {0, 1, 0}))) << "from 90 halfway to 450";
}

TEST_F(TweenShortcuts, DestroyingTheObjectKillsItsTweens) {
    TweenPtr move = DOMove(*Child, {0, 0, 0}, 1.0f);
    TweenPtr scale = DOScale(*Parent, 1.0f, 1.0f);
    StepFrames(1);
    EXPECT_EQ(Tween::Kill(Child->GetGameObject()), 0) << "the helpers target the transform, not its object";
    // Only the parent is destroyed, but the child goes with it, so the tweens of both transforms
    // must end.
    Engine::Object::Destroy(&Parent->GetGameObject());
    StepFrames(2); // would touch freed transforms under AddressSanitizer if still running
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(scale->IsActive());
}

TEST_F(TweenShortcuts, ValueTypesBlendWithoutClamping) {
    Engine::Color color{0, 0, 0, 1};
    Vector2 anchored{0, 0};
    float alpha = 0.0f;
    Tween::To([&] { return color; }, [&](Engine::Color c) { color = c; }, Engine::Color{1, 0.5f, 0, 0}, 1.0f)
        ->SetEase(Ease::Linear);
    Tween::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{0, -1200}, 1.0f)
        ->SetEase(Ease::OutBack);
    DOFloat([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 1.0f)->SetEase(Ease::OutBack);
    // At half time OutBack gives about 1.0877, so y is near -1305 and alpha near 1.09. A clamp on
    // the blend factor would stop them at -1200 and 1.
    StepFrames(2);
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    EXPECT_FLOAT_EQ(color.g, 0.25f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_LT(anchored.y, -1200.0f) << "OutBack carries the value past its end";
    EXPECT_GT(alpha, 1.0f);
    // The final frame must land on the exact end values, hence the comparisons without tolerance.
    StepFrames(2);
    EXPECT_EQ(anchored, (Vector2{0, -1200}));
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(color, (Engine::Color{1, 0.5f, 0, 0}));
}

TEST_F(TweenShortcuts, QuaternionOvershootKeepsTurning) {
    Quaternion rotation = Engine::Math::Identity();
    Tween::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Engine::Math::AngleAxis(90.0f, {0, 1, 0}),
              1.0f)
        ->SetEase(Ease::OutBack);
    // A turn clamped at its end would stop at 90 degrees. That is nearly 8 degrees short and far
    // outside the half degree SameRotation allows.
    StepFrames(2);
    // OutBack at 0.5 is 1.0877: about 97.9 degrees.
    EXPECT_TRUE(SameRotation(rotation, Engine::Math::AngleAxis(90.0f * 1.0876975f, {0, 1, 0})));
}

} // namespace
