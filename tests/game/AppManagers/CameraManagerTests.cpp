/*
 * Checks the camera manager through a round: it follows a bucket, turns to the finished build,
 * circles it, and returns to rest when a level is loaded. The fixture makes a pivot carrying the
 * camera and hands both to the manager; following is read off the pivot, the finish off the camera
 * itself. Frames last exactly one physics step of 0.02 s, so positions can be worked out step by
 * step. A follow begins only after a two-frame wait, and SignalLevelLoaded() ends whatever is
 * running, which lets one test go through several cases.
 */
#include "engine/Engine.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/voxel/VoxelGroup.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MCamera.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/PlayerController.h"
#include "game/DataContainers/LevelData.h"
#include "game/AppManagers/CameraRoundManagers.h"
#include "support/HeadlessFixture.h"
#include "support/VectorExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Engine;
using Corvane::Tessaroid::AppManagers::MCamera;
using Corvane::Tessaroid::Core::CubeColorInfoForObject;
using Corvane::Tessaroid::Core::ObjectFromVoxels;
using Corvane::Tessaroid::Core::PlayerController;
using Corvane::Tessaroid::DataContainers::LevelData;
using Ferrokit::Core::ManagersCore::Managers;

namespace {

using Testing::ExpectNear;
using Testing::kPositionTolerance;
const Vector3 kRigPosition(0.0f, 5.0f, -6.5f);
const Quaternion kRigRotation = Math::Euler({0.0f, 10.0f, 0.0f});
// Angle in degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the factor 2
    // is there because the dot product gives the cosine of half the angle. Rounding can push it
    // past 1, where acos gives NaN.
    return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))) * Math::kRad2Deg;
}
// Angle in degrees between two directions.
float AngleBetween(const Vector3& a, const Vector3& b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * Math::kRad2Deg;
}

// The main scene's rig (a pivot carrying the main camera) and its managers. Every frame lasts one
// physics step, so each frame runs exactly one follow step.
class CameraManager : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        SetFrameStep(Time::kFixedDeltaTime);
        Round.Core->camFollowHeight = 3.0f;
        // Measured along the bucket's forward, so a negative distance puts the pivot behind it.
        Round.Core->camFollowDistance = -5.0f;
        Round.Core->camFollowDamping = 50.0f; // × 0.02 s: the pivot lands on its target every step
        Round.Core->camAngle = {30.0f, 0.0f, 0.0f};
        // A fatal failure inside a helper ends only that helper; the macro passes it on so that
        // SetUp stops too.
        ASSERT_NO_FATAL_FAILURE(Round.Create());

        Pivot = &GameObject::Create("CameraRig")->GetTransform();
        Pivot->SetPositionAndRotation(kRigPosition, kRigRotation);
        GameObject* cameraObject = GameObject::Create("MainCamera", Pivot);
        cameraObject->SetTag("MainCamera");
        Cam = cameraObject->AddComponent<Camera>();
        // The fields are filled in by the callback, as the manager checks for its camera when it
        // comes up and does not register without one.
        Manager = CameraTesting::AddConfigured<MCamera>("MCamera", [&](MCamera& manager) {
            CameraTesting::SerializedField<Ref<Camera>>(manager, "_mainCamera") = Cam;
            CameraTesting::SerializedField<Ref<Transform>>(manager, "_pivotT") = Pivot;
        });
        ASSERT_EQ(Managers::Resolve<MCamera>(), Manager);
        ASSERT_EQ(Manager->CamT(), &Cam->GetTransform());
        ASSERT_EQ(Manager->MainCamera(), Cam);
    }

    // A bucket for the camera to follow. It stays switched off, so it steers nothing and asks for no
    // follow of its own; only its transform matters here.
    PlayerController* MakeBucket(const Vector3& position, float yaw = 0.0f, float scale = 1.0f) {
        GameObject* object = GameObject::Create("Bucket");
        object->SetActive(false);
        object->GetTransform().SetPositionAndRotation(position, Math::Euler({0.0f, yaw, 0.0f}));
        object->GetTransform().SetLocalScale(Vector3(scale));
        return object->AddComponent<PlayerController>();
    }

    // FollowPlayer, then its two-frame wait; the next frame runs the first follow step.
    void StartFollowing(PlayerController* bucket) {
        // An earlier follow must have been ended first, or it would move the pivot during the wait
        // and fail the check.
        const Vector3 before = Pivot->Position();
        Manager->FollowPlayer(bucket->GetTransform());
        StepFrames(2);
        ASSERT_EQ(Pivot->Position(), before) << "no follow step before the wait is over";
    }

    // A level whose voxel objects (one unfilled voxel each) stand at `positions`, made the current level.
    LevelData* MakeLevel(const std::vector<Vector3>& positions) {
        GameObject* root = GameObject::Create("Level");
        // Kept off until the targets and LevelData are in place, so that the level comes up with
        // all of its objects there.
        root->SetActive(false);
        for (const Vector3& position : positions) {
            GameObject* target = GameObject::Create("Target", &root->GetTransform());
            target->GetTransform().SetPosition(position);
            auto* object = target->AddComponent<ObjectFromVoxels>();
            auto& colors = CameraTesting::SerializedField<std::vector<CubeColorInfoForObject>>(*object, "_cubeColorInfos");
            colors = std::vector<CubeColorInfoForObject>(1);
            colors.back().colorMat = std::make_shared<Material>(Color::Red());
            colors.back().percent = 100;
            GameObject* group = GameObject::Create("Voxels", &target->GetTransform());
            group->AddComponent<VoxelGroup>();
            GameObject::Create("Voxel", &group->GetTransform())->AddComponent<MeshRenderer>()->SetMesh(Mesh::Box());
        }
        auto* level = root->AddComponent<LevelData>();
        root->SetActive(true);
        EXPECT_EQ(level->ObjectsFromVoxels().size(), positions.size());
        Round.World->CurrentLevel.SetValue(Ref<LevelData>(level));
        return level;
    }

    // What the world does when the next level is in place.
    void SignalLevelLoaded() {
        // Going through false makes the step to true a change even when an earlier call left the
        // value at true.
        Round.World->LevelLoaded.SetValue(false);
        Round.World->LevelLoaded.SetValue(true);
    }

    Transform& CamT() { return Cam->GetTransform(); }

    CameraTesting::RoundManagers Round;
    Transform* Pivot = nullptr;
    Camera* Cam = nullptr;
    MCamera* Manager = nullptr;
};

} // namespace

TEST_F(CameraManager, TheFollowTargetIsAPointOfTheBucketsOwnSpace) {
    // Target is the bucket's position plus height 3 and distance -5 along its own scaled axes.
    // Turned by 90 degrees its forward is +X, so from (2, 0, 1) the pivot goes to (2 - 5, 3, 1).
    struct Case {
        const char* What;
        float Yaw;
        float Scale;
        Vector3 Target;
    } cases[] = {
        {"plain bucket", 0.0f, 1.0f, {2.0f, 3.0f, -4.0f}},
        {"bucket grown to 1.2", 0.0f, 1.2f, {2.0f, 3.6f, -5.0f}}, // 1.2 × (3, -5) from (2, 0, 1)
        {"bucket turned to +X", 90.0f, 1.0f, {-3.0f, 3.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SignalLevelLoaded(); // back to rest, no follow left from the case before
        StartFollowing(MakeBucket({2.0f, 0.0f, 1.0f}, c.Yaw, c.Scale));
        StepFrames(1);
        ExpectNear(Pivot->Position(), c.Target);
        EXPECT_LT(AngleBetween(CamT().Rotation(), Math::Euler({30.0f, 0.0f, 0.0f})), 0.01f) << "camAngle is a world rotation";
        EXPECT_LT(AngleBetween(Pivot->Rotation(), kRigRotation), 0.01f) << "following never turns the pivot";
    }
}

TEST_F(CameraManager, DampingTimesTheStepIsTheShareOfTheWayCoveredEachStep) {
    // The share is damping × 0.02, held at 1: 25 gives 0.5, 5 gives 0.1, and 400 would give 8 but
    // must not overshoot the target. With 0 the pivot never moves.
    struct Case {
        float Damping;
        float Share; // of the remaining distance, per 0.02 s step
    } cases[] = {{50.0f, 1.0f}, {400.0f, 1.0f}, {25.0f, 0.5f}, {5.0f, 0.1f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damping " << c.Damping);
        SignalLevelLoaded();
        Round.Core->camFollowDamping = c.Damping;
        PlayerController* bucket = MakeBucket({4.0f, 0.0f, 8.0f});
        StartFollowing(bucket);
        const Vector3 target(4.0f, 3.0f, 3.0f);
        float expectedLeft = glm::length(target - kRigPosition);
        for (int step = 0; step < 4; ++step) {
            StepFrames(1);
            // What is left shrinks geometrically: at damping 25 it is 1/2, 1/4, 1/8 and 1/16 of
            // the start.
            expectedLeft *= 1.0f - c.Share;
            EXPECT_NEAR(glm::length(target - Pivot->Position()), expectedLeft, kPositionTolerance) << "step " << step;
        }
        // The target moves with the bucket.
        bucket->GetTransform().SetPosition({-6.0f, 0.0f, 8.0f});
        const Vector3 before = Pivot->Position();
        StepFrames(1);
        ExpectNear(Pivot->Position(), before + (Vector3(-6.0f, 3.0f, 3.0f) - before) * c.Share);
    }
}

TEST_F(CameraManager, FollowingAgainRestartsAfterItsOwnWaitAndLeavesOneFollow) {
    Round.Core->camFollowDamping = 25.0f; // half of the way per step: a second follow would cover three quarters
    PlayerController* first = MakeBucket({0.0f, 0.0f, 0.0f});
    PlayerController* second = MakeBucket({10.0f, 0.0f, 20.0f});
    Manager->FollowPlayer(first->GetTransform());
    // Frame by frame: the first follow waits in frames 1 and 2 and steps in 3, the second waits in
    // 2 and 3 and steps from 4 on.
    StepFrames(1);
    Manager->FollowPlayer(second->GetTransform()); // its wait ends one frame after the first one's
    StepFrames(2); // the first follow's only step, then the second follow takes over
    // Halfway from (0, 5, -6.5) to the first target (0, 3, -5), which is (0, 4, -5.75).
    ExpectNear(Pivot->Position(), (kRigPosition + Vector3(0.0f, 3.0f, -5.0f)) * 0.5f);

    const Vector3 target(10.0f, 3.0f, 15.0f);
    float left = glm::length(target - Pivot->Position());
    for (int step = 0; step < 6; ++step) {
        StepFrames(1);
        EXPECT_NEAR(glm::length(target - Pivot->Position()), left * 0.5f, kPositionTolerance) << "step " << step;
        left *= 0.5f;
    }
}

TEST_F(CameraManager, TheFinishTurnsToTheBuildInOneSecondThenCirclesItOnceEvery72Seconds) {
    const Vector3 centre(2.0f, 1.0f, 10.0f); // mean of the three targets
    LevelData* level = MakeLevel({{0.0f, 0.0f, 8.0f}, {4.0f, 0.0f, 8.0f}, {2.0f, 3.0f, 14.0f}});
    ASSERT_TRUE(level->BuildCentre());
    ExpectNear(*level->BuildCentre(), centre);
    PlayerController* bucket = MakeBucket({0.0f, 0.0f, 0.0f});
    StartFollowing(bucket);
    StepFrames(5);
    CamT().SetRotation(Math::Euler({0.0f, -90.0f, 0.0f})); // facing away, so the turn is long
    const Vector3 pivotAtFinish = Pivot->Position();

    Manager->RotateAroundLvl(*level->BuildCentre());
    // Moved after the finish has begun, so that a follow still running would show in the pivot's
    // position below.
    bucket->GetTransform().SetPosition({5.0f, 0.0f, 5.0f});
    // How far the build's centre lies from where the finish frames it (in pixels of a portrait screen).
    auto offLook = [&] {
        const Vector2 screen(720.0f, 1280.0f);
        const Vector3 pixel = Cam->WorldToScreenPoint(centre, screen);
        // A point behind the camera also projects to a pixel, perhaps a near one; the huge value
        // keeps it from passing as framed.
        if (pixel.z <= 0.0f) return 1e6f;
        return glm::length(Vector2(pixel.x, pixel.y) - Vector2(0.5f * screen.x, MCamera::BuildScreenHeight * screen.y));
    };
    // The checks fall at 0.5, 0.9 and 1.1 s, the last just after the one-second turn has ended.
    AdvanceSeconds(0.5);
    EXPECT_GT(offLook(), 50.0f) << "half way through the turn";
    AdvanceSeconds(0.4);
    EXPECT_GT(offLook(), 1.0f) << "still turning";
    ExpectNear(CamT().Position(), pivotAtFinish);
    AdvanceSeconds(0.2);
    EXPECT_LT(offLook(), 0.5f);
    ExpectNear(Pivot->Position(), pivotAtFinish); // following stopped with the finish

    // The circling has already gone on for about 0.1 s, so the angle is measured from this point
    // and not from the end of the turn.
    const Vector3 start = CamT().Position();
    const Vector3 startArm = start - centre;
    StepFrames(900); // 18 s
    const Vector3 arm = CamT().Position() - centre;
    // 18 of 72 s is a quarter turn. Height and arm length must not change, so the path is a level
    // circle around the vertical axis through the centre.
    EXPECT_NEAR(AngleBetween(Vector3(arm.x, 0.0f, arm.z), Vector3(startArm.x, 0.0f, startArm.z)), 90.0f, 0.05f);
    EXPECT_NEAR(arm.y, startArm.y, kPositionTolerance);
    EXPECT_NEAR(glm::length(arm), glm::length(startArm), kPositionTolerance);
    EXPECT_LT(offLook(), 0.5f) << "circling keeps the build in view";
    // With the 18 s before, this makes a full 72 s turn back to start; the wider tolerance allows
    // for rounding over 3600 steps.
    StepFrames(2700); // 54 s more
    ExpectNear(CamT().Position(), start, 5e-3f);
}

TEST_F(CameraManager, ALoadedLevelPutsTheRigBackAndKillsTheTurn) {
    const Vector3 centre(0.0f, 0.0f, 8.0f);
    MakeLevel({centre});
    PlayerController* bucket = MakeBucket({3.0f, 0.0f, 3.0f});
    StartFollowing(bucket);
    StepFrames(3);
    CamT().SetLocalPosition({0.0f, 1.0f, 0.0f});
    Manager->RotateAroundLvl(centre);
    AdvanceSeconds(0.5);

    SignalLevelLoaded();
    ExpectNear(Pivot->Position(), kRigPosition);
    EXPECT_LT(AngleBetween(Pivot->Rotation(), kRigRotation), 0.01f);
    EXPECT_EQ(CamT().LocalPosition(), Vector3(0.0f));
    // The load resets positions and the pivot's rotation but leaves the camera's own rotation
    // where the turn had got to.
    const Quaternion turnedSoFar = CamT().Rotation();
    EXPECT_GT(AngleBetween(turnedSoFar, Math::Euler({30.0f, 0.0f, 0.0f})), 1.0f) << "the turn had begun";

    bucket->GetTransform().SetPosition({-3.0f, 0.0f, 3.0f});
    // Three seconds outlast the rest of the turn, and the moved bucket would draw along any follow
    // left over.
    AdvanceSeconds(3.0);
    EXPECT_LT(AngleBetween(CamT().Rotation(), turnedSoFar), 1e-4f) << "neither the turn nor an orbit goes on";
    ExpectNear(CamT().Position(), kRigPosition);
    ExpectNear(Pivot->Position(), kRigPosition); // nor the follow
}

namespace {
// A fixture of its own, because CameraManager::SetUp() already adds a fully configured manager.
class CameraManagerSetup : public Testing::HeadlessFixture {};
} // namespace

TEST_F(CameraManagerSetup, AManagerWithoutItsCameraSaysSoAndStaysUnregistered) {
    CameraTesting::RoundManagers round;
    ASSERT_NO_FATAL_FAILURE(round.Create());
    Transform* pivot = &GameObject::Create("CameraRig")->GetTransform();
    CameraTesting::AddConfigured<MCamera>("MCamera", [&](MCamera& manager) {
        CameraTesting::SerializedField<Ref<Transform>>(manager, "_pivotT") = pivot;
    });
    StepFrames(2);
    const auto errors = Log().EntriesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, "[CameraManager]: Main camera is not stated");
    EXPECT_EQ(errors[0].ContextId, 0);
    EXPECT_EQ(Managers::Resolve<MCamera>(), nullptr);
}
