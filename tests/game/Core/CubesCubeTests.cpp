/*
 * Follows single cubes from a spawner through leaving the bucket, landing, and delivery to a voxel
 * target. Delivered cubes of the right colour shrink and fly to their voxel over several frames
 * and then return to the pool, while rejected ones return at once. The fixture keeps a red and a
 * blue spawner, so a test picks right or wrong colour by its spawner. Pooled instances are reused
 * from case to case, which is why the tests step a frame after a cube is pooled and count the free
 * ones.
 */
#include "CubesScene.h"

#include "engine/LayerNames.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/SpawnPool.h"
#include "engine/rendering/Material.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/VoxelCustom.h"
#include "rx/CompositeDisposable.h"
#include "rx/FrameSources.h"
#include "support/VectorExpectations.h"

namespace CubesTesting {
namespace {

using Corvane::Tessaroid::Core::VoxelCustom;

class CubesCube : public CubesScene {
protected:
    void SetUp() override {
        CubesScene::SetUp();
        Red = Mat("Red", Engine::Color::Red());
        Blue = Mat("Blue", Engine::Color::Blue());
        RedSpawner = MakeSpawner(Vector3(-10.0f, 5.0f, 0.0f), 100, 50, Red);
        BlueSpawner = MakeSpawner(Vector3(10.0f, 5.0f, 0.0f), 100, 50, Blue);
        StepFrames(1);
    }

    // Relies on SpawnCube adding the new cube at the end of SpawnedCubes. The pointer is kept
    // because a delivered cube leaves that list while the tests still look at it.
    StartCube* Spawn(CubeSpawner& spawner, const Vector3& at) {
        spawner.SpawnCube(at);
        return spawner.SpawnedCubes.Items().back().Get();
    }

    std::shared_ptr<Engine::Material> Red, Blue;
    CubeSpawner* RedSpawner = nullptr;
    CubeSpawner* BlueSpawner = nullptr;
};

TEST_F(CubesCube, ACubeThatLeavesTheBucketGetsTheHeavyDragAtOnceAndNeverLands) {
    SetFrameStep(Engine::Time::kFixedDeltaTime); // one physics step per frame
    const auto& core = *Round.Core;
    MakeGround(0.0f);
    GameObject* inner = GameObject::Create("Inner");
    inner->SetTag("BucketInner");
    inner->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* volume = inner->AddComponent<Engine::BoxCollider>();
    volume->SetSize({3.0f, 1.0f, 3.0f}); // from 0.5 up to 1.5
    volume->SetIsTrigger(true);

    struct Case {
        const char* What;
        Vector3 SpawnAt;
        bool Landed;
        const char* Layer;
    };
    // Height 1.2 lies within the trigger's 0.5 to 1.5. The second case starts at x = 8, far
    // outside its half width of 1.5, so that cube meets nothing but the ground.
    const Case cases[] = {{"into the bucket and out through its floor", {0.0f, 1.2f, 0.0f}, false, "CollectedBlock"},
                          {"beside the bucket onto the ground", {8.0f, 1.2f, 0.0f}, true, "Block"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        StartCube* cube = Spawn(*RedSpawner, c.SpawnAt);
        Engine::Rigidbody& body = *cube->Rb();
        bool heavy = false;
        // A fresh cube has no drag, so the first value other than 0 marks the event. Stepping
        // single frames catches the cube right then, before it moves on; the limit ends the loop
        // if the drag never comes.
        for (int frame = 0; frame < 100 && !heavy; ++frame) {
            StepFrames(1);
            heavy = body.Drag() != 0.0f;
        }
        ASSERT_TRUE(heavy);
        EXPECT_EQ(body.Drag(), core.targetRbDrag);
        EXPECT_EQ(body.AngularDrag(), core.targetRbAngularDrag);
        if (!c.Landed) {
            EXPECT_LT(body.Velocity().y, 0.0f) << "still falling: it left the bucket, it did not land";
            // 0.15 is half of a cube edge of 0.3, so the sum is the cube's top. The extra 0.05
            // allows for the stretch covered within a step.
            EXPECT_LT(cube->GetTransform().Position().y + 0.15f, 0.5f + 0.05f) << "just below the bucket's floor";
            EXPECT_FALSE(cube->Grounded());
        }
        StepFrames(100); // at rest on the ground
        // The first cube lies on the ground by now as well, but leaving the bucket settled its
        // state: it stays ungrounded and on the collected layer.
        EXPECT_EQ(cube->Grounded(), c.Landed);
        EXPECT_EQ(Layer(*cube), Engine::LayerNames::Find(c.Layer));
        EXPECT_EQ(body.Drag(), core.targetRbDrag);
    }
}

TEST_F(CubesCube, ADeliveredCubeClosesAGrowingShareOfTheWayEachFrameAndIsPooledAfterTheLastStep) {
    GameObject* voxelObject = GameObject::Create("Voxel");
    voxelObject->GetTransform().SetPosition({3.0f, 2.0f, -4.0f});
    auto* voxel = voxelObject->AddComponent<VoxelCustom>();
    voxel->Filled.SetValue(true);
    const Vector3 target = voxel->Pos();

    struct Case {
        float LerpTime;
        double Frame;
        std::vector<float> Shares; // of the remaining way, step by step
    };
    // The share grows by frame time over lerp time: 0.25 / 1 gives four steps, 0.125 / 0.25 = 0.5
    // gives two. Shares apply to what is left, so in the first case 0.75, then 0.375, then 0.09375
    // and finally none of the way remains.
    const Case cases[] = {{1.0f, 0.25, {0.25f, 0.5f, 0.75f, 1.0f}}, {0.25f, 0.125, {0.5f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lerp time " << c.LerpTime << ", frame " << c.Frame);
        Round.Core->cubeLerpTime = c.LerpTime;
        SetFrameStep(c.Frame);
        StepFrames(1); // the first step, run at once, takes the last frame's time
        StartCube* cube = Spawn(*RedSpawner, {0.0f, 5.0f, 0.0f});
        Engine::Transform& t = cube->GetTransform();

        // Where each step starts and ends: gravity moves the cube between the steps.
        Vector3 before = t.Position(), after(0.0f);
        Vector3 scaleBefore = t.LocalScale(), scaleAfter(0.0f);
        // Declared after the variables its callbacks refer to, so it is destroyed before them at
        // the end of each case.
        Rx::CompositeDisposable bag;
        // Subscribed before the flight begins, so this reads the cube ahead of the flight's step
        // in the same frame, and the late update below reads it afterwards.
        bag.Add(Rx::EveryUpdate().Subscribe([&](int64_t) {
            before = t.Position();
            scaleBefore = t.LocalScale();
        }));
        bag.Add(Rx::EveryLateUpdate().Subscribe([&](int64_t) {
            after = t.Position();
            scaleAfter = t.LocalScale();
        }));

        cube->FillWithLerp(*voxel); // the first step runs at once
        // No frame has run since the spawn, so before and scaleBefore still hold the starting
        // values.
        Testing::ExpectNear(t.Position(), before + (target - before) * c.Shares[0], Testing::kTightTolerance);
        Testing::ExpectNear(t.LocalScale(), scaleBefore * (1.0f - c.Shares[0]), Testing::kTightTolerance);
        for (size_t step = 1; step < c.Shares.size(); ++step) {
            SCOPED_TRACE(step);
            StepFrames(1);
            // Holds for the last share too: the cube has arrived with scale 0 but is not pooled
            // yet.
            ASSERT_TRUE(cube->GetGameObject().ActiveSelf());
            Testing::ExpectNear(after, before + (target - before) * c.Shares[step], Testing::kTightTolerance);
            Testing::ExpectNear(scaleAfter, scaleBefore * (1.0f - c.Shares[step]), Testing::kTightTolerance);
        }
        Testing::ExpectNear(t.Position(), target, Testing::kTightTolerance);
        // In the second case this also shows that the spawn took the instance freed by the first
        // case instead of making another.
        EXPECT_EQ(SpawnPool->FreeCount(*Round.Core->startCubePrefab), 0);
        StepFrames(1); // the step after the last share
        EXPECT_FALSE(cube->GetGameObject().ActiveSelf());
        EXPECT_EQ(SpawnPool->FreeCount(*Round.Core->startCubePrefab), 1);
    }
}

// The same flight started by a real delivery, inside a physics step. Only the flight changes the
// cube's scale, so the scale after each frame shows the shares the frame's steps closed.
TEST_F(CubesCube, ACubeDeliveredByThePhysicsStepFliesByTheSameFrameShares) {
    Round.Core->cubeLerpTime = 1.0f;
    MakeTarget(Vector3(0.0f), 4, Red, Vector3(4.0f));
    // A frame of 0.25 holds about twelve physics steps of 0.02, so the delivery happens within the
    // first frame and its share of 0.25 belongs to that same frame.
    SetFrameStep(0.25);
    StepFrames(2);
    StartCube* cube = Spawn(*RedSpawner, {0.5f, 0.5f, 0.0f}); // inside the delivery volume
    const float scale = cube->GetTransform().LocalScale().x;
    float expected = scale;
    for (float share : {0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(share);
        StepFrames(1);
        // Multiplies up what is left: 0.75, 0.375, 0.09375 and 0 of the starting scale. If the
        // flight moved once per physics step, the scale would shrink far faster.
        expected *= 1.0f - share;
        ASSERT_TRUE(cube->GetGameObject().ActiveSelf());
        EXPECT_NEAR(cube->GetTransform().LocalScale().x, expected, 1e-5f);
    }
    StepFrames(1);
    EXPECT_FALSE(cube->GetGameObject().ActiveSelf());
}

TEST_F(CubesCube, ARejectedCubeCostsMoneyOnlyWithThePenaltyAndAnAcceptedOneEarnsOne) {
    SetFrameStep(Engine::Time::kFixedDeltaTime); // one physics step per frame
    ObjectFromVoxels* target = MakeTarget(Vector3(0.0f, 0.0f, 0.0f), 3, Red, Vector3(4.0f, 4.0f, 4.0f));
    StepFrames(1);
    struct Case {
        const char* What;
        bool Red;
        bool Penalty;
        int Money;
        bool Flying;
    };
    // Money starts at 5 in each case. The penalty takes 1 for a wrong colour and leaves the reward
    // of 1 for a right one untouched.
    const Case cases[] = {{"wrong colour", false, false, 5, false},
                          {"wrong colour, penalty on", false, true, 4, false},
                          {"right colour", true, false, 6, true},
                          {"right colour, penalty on", true, true, 6, true}};
    int filled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Round.Core->decreaseMoneyIfColorWrong = c.Penalty;
        Round.Data->Money.SetValue(5);
        CubeSpawner& spawner = c.Red ? *RedSpawner : *BlueSpawner;
        StartCube* cube = Spawn(spawner, {0.5f, 0.5f, 0.0f}); // inside the delivery volume
        StepFrames(1);
        EXPECT_EQ(Round.Data->Money.Value(), c.Money);
        EXPECT_EQ(spawner.SpawnedCubes.Count(), 0) << "delivered either way";
        EXPECT_EQ(cube->GetGameObject().ActiveSelf(), c.Flying) << "a rejected cube goes back to the pool at once";
        // Holds for the flying cube too, which is still active but must not touch the delivery
        // volume or other cubes on its way.
        EXPECT_FALSE(cube->Collider()->Enabled());
        if (c.Flying) ++filled;
        // The count falls on delivery, while the cube is still in flight. Over the four cases it
        // reads 3, 3, 2 and 1, as rejected cubes fill nothing.
        EXPECT_EQ(target->NotFilledCount.Value(), 3 - filled);
        // The physics world sees a pooled cube leave only at its next step; reused before that at
        // the same place, the same instance would still count as inside the volume.
        StepFrames(1);
    }
}

} // namespace
} // namespace CubesTesting
