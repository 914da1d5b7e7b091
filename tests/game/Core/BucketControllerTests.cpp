/*
 * Drives a PlayerController bucket through real physics steps and checks its scale, speed,
 * steering, facing, pinning and finish. The fixture sets up the round managers, a camera rig and a
 * joystick; a test makes a bucket, starts the round through OnRoundStarted, steers and steps
 * frames. Body and View refer to the bucket made last, and LastMove holds the velocity recorded in
 * the latest physics step. Gravity is switched off where a test needs purely horizontal motion or
 * a bucket that hangs still.
 */
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/OnScreenJoystick.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "game/AppManagers/MCamera.h"
#include "game/Core/PlayerController.h"
#include "game/AppManagers/CameraRoundManagers.h"
#include "rx/CompositeDisposable.h"
#include "rx/FrameSources.h"
#include "support/HeadlessFixture.h"
#include "support/VectorExpectations.h"
#include "support/SerializedFieldAccess.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;
using Corvane::Tessaroid::AppManagers::MCamera;
using Corvane::Tessaroid::Core::PlayerController;

struct BucketOptions {
    float Scale = 1.0f;
    RigidbodyConstraints Constraints = RigidbodyConstraints::FreezeRotation; // as the bucket template has it
    bool Gravity = true;
    Vector3 Position{0.0f, 0.5f, 0.0f};
};

// A level's bucket on the main scene's managers, camera rig and on-screen joystick. Every frame
// lasts one physics step, so each frame runs exactly one Move.
class BucketScene : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        SetFrameStep(Time::kFixedDeltaTime);
        ASSERT_NO_FATAL_FAILURE(Round.Create());
        Transform* pivot = &GameObject::Create("CameraRig")->GetTransform();
        GameObject* cameraObject = GameObject::Create("MainCamera", pivot);
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<Camera>();
        // The private references are filled in by the callback; the check below confirms that the
        // manager registered with them.
        CameraTesting::AddConfigured<MCamera>("MCamera", [&](MCamera& manager) {
            Testing::SerializedField<Ref<Camera>>(manager, "_mainCamera") = camera;
            Testing::SerializedField<Ref<Transform>>(manager, "_pivotT") = pivot;
        });
        ASSERT_NE(Ferrokit::Core::ManagersCore::Managers::Resolve<MCamera>(), nullptr);
        Joystick = GameObject::Create("Joystick")->AddComponent<Engine::UI::OnScreenJoystick>();
    }

    // Keeps the object inactive until the body, collider and view are in place, so the controller
    // wakes with its references set. It also redirects Body and View, so a test with several
    // buckets must finish with one before making the next.
    PlayerController* MakeBucket(const BucketOptions& options = {}) {
        GameObject* object = GameObject::Create("Bucket");
        object->SetActive(false);
        object->GetTransform().SetPosition(options.Position);
        object->GetTransform().SetLocalScale(Vector3(options.Scale));
        auto* body = object->AddComponent<Rigidbody>();
        body->SetMass(20.0f);
        body->SetConstraints(options.Constraints);
        body->SetUseGravity(options.Gravity);
        // The box is 1 high and centred on the object, so at scale 1 its bottom lies 0.5 below the
        // position. The default height of 0.5 thus rests exactly on a floor at 0.
        object->AddComponent<BoxCollider>()->SetSize({3.0f, 1.0f, 3.0f});
        View = &GameObject::Create("View", &object->GetTransform())->GetTransform();
        auto* bucket = object->AddComponent<PlayerController>();
        Testing::SerializedField<Ref<Transform>>(*bucket, "_viewT") = View;
        object->SetActive(true);
        Body = body;
        return bucket;
    }

    static GameObject* MakeGround() {
        GameObject* ground = GameObject::Create("Ground");
        // Half of the 1 unit thickness above -0.5 puts the top of the ground at height 0.
        ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
        return ground;
    }

    // A finger that goes down on the stick and drags `offset` pixels away (the radius is 150).
    void Steer(const Vector2& offset) {
        Joystick->OnPointerDown({300.0f, 300.0f});
        Joystick->OnDrag(Vector2(300.0f, 300.0f) + offset);
    }

    // The body's velocity as each Move left it, before the physics step acts on it.
    void RecordMoves() {
        // The tests call this after OnRoundStarted, so the recorder subscribes later than whatever
        // the start of the round subscribed. Reading the velocity after the frame instead would
        // include what gravity and contacts added.
        Bag.Add(Rx::EveryFixedUpdate().Subscribe([this](int64_t) { LastMove = Body->Velocity(); }));
    }

    CameraTesting::RoundManagers Round;
    Engine::UI::OnScreenJoystick* Joystick = nullptr;
    Rigidbody* Body = nullptr;
    Transform* View = nullptr;
    Rx::CompositeDisposable Bag;
    Vector3 LastMove{0.0f};
};

using BucketController = BucketScene;

TEST_F(BucketController, TheBucketLevelSetsScaleAndSpeedAndAnUpgradeDuringTheRoundAppliesAtOnce) {
    struct Case {
        float AuthoredScale;
        int Level;
        float Scale;
        float Speed;
    };
    // Each level adds 0.1 to the authored scale and 50 to the speed: authored 1.5 at level 2 gives
    // 1.7 and 550 + 100 = 650. The scale builds on the authored one and does not replace it.
    const Case cases[] = {{1.0f, 0, 1.0f, 550.0f}, {1.0f, 3, 1.3f, 700.0f}, {1.5f, 2, 1.7f, 650.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "authored " << c.AuthoredScale << ", level " << c.Level);
        // Set before the bucket exists, so this part checks the level read at the start; the
        // purchase further down checks the reaction to a change.
        Round.Data->BucketLevel.SetValue(c.Level);
        BucketOptions options;
        options.Scale = c.AuthoredScale;
        PlayerController* bucket = MakeBucket(options);
        EXPECT_EQ(Round.World->Player(), bucket);
        Testing::ExpectNear(bucket->GetTransform().LocalScale(), Vector3(c.Scale), Testing::kTightTolerance);
        EXPECT_FLOAT_EQ(bucket->Speed(), c.Speed);

        Round.Game->OnRoundStarted.Execute();
        StepFrames(2);
        Round.Data->BucketLevel.SetValue(c.Level + 1); // bought in the upgrade panel
        // No frame is stepped after the purchase, so the new scale and speed must be in place when
        // SetValue returns.
        Testing::ExpectNear(bucket->GetTransform().LocalScale(), Vector3(c.Scale + 0.1f), Testing::kTightTolerance);
        EXPECT_FLOAT_EQ(bucket->Speed(), c.Speed + 50.0f);
        Object::Destroy(&bucket->GetGameObject());
        // Gives the destroyed bucket a frame to go before the next case expects its own to be the
        // world's player.
        StepFrames(1);
    }
}

TEST_F(BucketController, TheJoystickSetsTheHorizontalVelocityAndTheViewFacesIt) {
    BucketOptions options;
    // Without gravity the vertical velocity stays 0, so the expected vectors are the joystick's
    // part alone.
    options.Gravity = false;
    MakeBucket(options);
    Round.Game->OnRoundStarted.Execute();
    RecordMoves();
    struct Case {
        Vector2 Drag;
        int Level;
        Vector3 Velocity;
    };
    const Case cases[] = {
        {{75.0f, 0.0f}, 0, {5.5f, 0.0f, 0.0f}},   // (0.5, 0) × 550 × 0.02
        {{0.0f, -150.0f}, 2, {0.0f, 0.0f, -13.0f}}, // (0, -1) × 650 × 0.02
        {{90.0f, 120.0f}, 0, {6.6f, 0.0f, 8.8f}},  // (0.6, 0.8): joystick y is world z
        {{-600.0f, 0.0f}, 0, {-11.0f, 0.0f, 0.0f}}, // beyond the radius: length 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.Drag.x << ", " << c.Drag.y);
        Round.Data->BucketLevel.SetValue(c.Level);
        // Each case presses at the same point again, so its drag is measured from there and not
        // from the previous drag.
        Steer(c.Drag);
        StepFrames(1);
        Testing::ExpectNear(LastMove, c.Velocity, Testing::kTightTolerance);
        Testing::ExpectNear(View->Forward(), glm::normalize(c.Velocity), Testing::kTightTolerance);
    }

    const Vector3 facing = View->Forward();
    Joystick->OnPointerUp();
    StepFrames(2);
    Testing::ExpectNear(LastMove, Vector3(0.0f), Testing::kTightTolerance);
    Testing::ExpectNear(View->Forward(), facing, Testing::kTightTolerance); // released: the bucket stops and keeps its facing
}

TEST_F(BucketController, TheBucketIsPinnedToItsHeightAndKeptUprightOnceItRests) {
    MakeGround();
    using C = RigidbodyConstraints;
    struct Case {
        const char* What;
        C Authored;
        bool Dropped; // from 1.5 above the ground; otherwise floating still
        C Pinned;
    };
    // The third case is authored with its height already pinned and must keep its free rotation: a
    // bucket that needs no pinning is not made upright either.
    const Case cases[] = {
        {"dropped onto the ground, authored upright", C::FreezeRotation, true, C::FreezePositionY | C::FreezeRotation},
        {"still, authored free", C::None, false, C::FreezePositionY | C::FreezeRotation},
        {"still, authored pinned to its height alone", C::FreezePositionY, false, C::FreezePositionY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        BucketOptions options;
        options.Constraints = c.Authored;
        options.Gravity = c.Dropped;
        // At height 2 the bottom is 1.5 above the ground. The cases that hang still start at 5,
        // well clear of it.
        options.Position = {0.0f, c.Dropped ? 2.0f : 5.0f, 0.0f};
        PlayerController* bucket = MakeBucket(options);
        // The dropped bucket gathers speed in these frames. Starting the round at once would find
        // it at rest in mid-air, and it would be pinned there.
        StepFrames(3);
        Round.Game->OnRoundStarted.Execute();
        int frames = 0;
        // Stops at the first change of the constraints. In the third case they must not change, so
        // the loop runs to its limit of 300 frames, which shows that no later step alters them.
        while (Body->Constraints() == c.Authored && frames < 300) {
            StepFrames(1);
            ++frames;
        }
        EXPECT_EQ(Body->Constraints(), c.Pinned);
        if (c.Dropped) {
            // With gravity near 9.81, falling 1.5 takes about 0.55 seconds, or some 27 steps of
            // 0.02. Three of them passed before the round, so a count above 20 rules out pinning
            // in flight.
            EXPECT_GT(frames, 20) << "not while falling";
            EXPECT_NEAR(bucket->GetTransform().Position().y, 0.5f, 0.1f) << "on the ground";
        } else if (c.Pinned != c.Authored) {
            EXPECT_EQ(frames, 1) << "from the first step";
        }
        Object::Destroy(&bucket->GetGameObject());
        StepFrames(1);
    }
}

// There is no ground here, so the bucket falls throughout and its velocity has both a steered and
// a vertical part.
TEST_F(BucketController, WhileFallingTheFacingFollowsTheVerticalVelocityToo) {
    BucketOptions options;
    options.Constraints = RigidbodyConstraints::None;
    MakeBucket(options);
    StepFrames(3); // already falling when the round starts
    Round.Game->OnRoundStarted.Execute();
    RecordMoves();
    Steer({75.0f, 0.0f});
    StepFrames(20);
    // Guards the facing check below: with hardly any fall, a view that ignored the vertical part
    // could pass as well.
    ASSERT_LT(LastMove.y, -1.0f);
    // Half the stick gives 0.5 × 550 × 0.02 = 5.5, which twenty steps of falling must not change.
    EXPECT_NEAR(LastMove.x, 5.5f, 1e-4f);
    Testing::ExpectNear(View->Forward(), glm::normalize(LastMove), Testing::kTightTolerance);
}

TEST_F(BucketController, ABucketStillSettlingWithTheJoystickReleasedKeepsItsFacing) {
    // Only vertical speed: facing it would stand the bucket on end, walls in the floor.
    BucketOptions options;
    options.Constraints = RigidbodyConstraints::None;
    MakeBucket(options);
    // As above, the body must be moving when the round starts, or it would be pinned as resting
    // and have no vertical speed left to ignore.
    StepFrames(3);
    // Taken before the round starts, so a turn in the very first Move would show as well.
    const Vector3 facing = View->Forward();
    Round.Game->OnRoundStarted.Execute();
    RecordMoves();
    StepFrames(5);
    ASSERT_NE(LastMove.y, 0.0f) << "the body is still moving vertically";
    Testing::ExpectNear(View->Forward(), facing, Testing::kTightTolerance);
}

TEST_F(BucketController, TheFinishHidesTheViewAndStopsTheSteering) {
    BucketOptions options;
    options.Gravity = false;
    MakeBucket(options);
    Round.Game->OnRoundStarted.Execute();
    StepFrames(2);
    Round.Game->OnFinishAnim.Execute();
    // Checked without a frame in between: the view is hidden while OnFinishAnim executes.
    EXPECT_FALSE(View->GetGameObject().ActiveSelf());
    // The stick is pressed after the finish, so a bucket that still listened would reach 5.5 along
    // x.
    Steer({75.0f, 0.0f});
    StepFrames(3);
    // Reads the body directly, as no recorder runs here; with gravity off, nothing but steering
    // could set it moving.
    Testing::ExpectNear(Body->Velocity(), Vector3(0.0f), Testing::kTightTolerance);
}

} // namespace
