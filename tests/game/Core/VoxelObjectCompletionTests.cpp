/*
 * Checks what follows when a target is completed, by its last cube or from the start, and what
 * remains when it is destroyed or one of its voxels falls. The GetClosest call that fills the last
 * voxel runs the whole completion: FullFilled is raised, the trigger is switched off, the finished
 * model takes the place of the voxels and an effect is taken from the pool. The effect lasts
 * beyond that call, so the tests go on advancing time and watch spawnPool for its return.
 */
#include "VoxelObjectFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/SpawnPool.h"
#include "engine/rendering/ParticleSystem.h"
#include "game/Core/ObjectTrigger.h"

namespace VoxelObjectTesting {
namespace {

using Engine::LogLevel;

class VoxelObjectCompletion : public VoxelObjectFixture {
protected:
    // Counts the raises of the object's FullFilled.
    void CountFullFilled(ObjectFromVoxels& object) {
        // The handle is kept in a member so that the subscription lasts beyond this call, through
        // the rest of the test.
        _subscription = object.FullFilled.Subscribe([this] { ++fullFilledRaises; });
    }

    int fullFilledRaises = 0;

private:
    // Declared after the counter that its callback raises, so it is destroyed before it.
    Rx::DisposablePtr _subscription;
};

TEST_F(VoxelObjectCompletion, TheTriggerBecomesATriggerAndFindsItsObjectAbove) {
    Target target = Build(Row(1), {{Mat("Red"), 100}});
    auto* trigger = target.Trigger->GetComponent<ObjectTrigger>();
    EXPECT_EQ(trigger->ObjectFromVoxels(), target.Object);
    ASSERT_NE(trigger->Collider(), nullptr);
    EXPECT_TRUE(trigger->Collider()->IsTrigger());
}

TEST_F(VoxelObjectCompletion, TheLastCubeCompletesTheObjectOnceAndTheEffectGoesBackToThePoolAfterTwiceItsDuration) {
    RegisterManagers(false);
    auto red = Mat("Red");
    auto effect = Effect(0.5f);
    TargetOptions options;
    options.BuildingFx = effect;
    options.Position = {5, 0, 0};
    options.Rotation = Engine::Math::Euler({0, 0, 90}); // the object's up is world -x
    Target target = Build(Row(3), {{red, 100}}, options);
    CountFullFilled(*target.Object);
    // Waits until the finished model has been hidden; otherwise its being active after the last
    // cube would prove nothing.
    StepFrames(4);
    ASSERT_FALSE(target.Finish->ActiveSelf());

    ASSERT_NE(target.Object->GetClosest(Vector3(0), red), nullptr);
    ASSERT_NE(target.Object->GetClosest(Vector3(0), red), nullptr);
    EXPECT_EQ(fullFilledRaises, 0);
    EXPECT_TRUE(target.Trigger->ActiveSelf());
    ASSERT_NE(target.Object->GetClosest(Vector3(0), red), nullptr);

    EXPECT_EQ(fullFilledRaises, 1);
    EXPECT_TRUE(target.Object->IsFull());
    EXPECT_FALSE(target.Trigger->ActiveSelf()) << "no further cube can be delivered";
    EXPECT_TRUE(target.Finish->ActiveSelf());
    EXPECT_EQ(target.Shown(), std::vector<bool>({false, false, false}));

    ASSERT_EQ(spawnPool->Spawned().size(), 1u);
    Engine::Transform* fx = spawnPool->Spawned()[0];
    EXPECT_EQ(fx->Parent(), &target.Root->GetTransform());
    // The object stands at x 5 and its up points along -x, so 5 - 4 = 1. An offset along the
    // world's up would give (5, 4, 0).
    EXPECT_NEAR(glm::distance(fx->Position(), Vector3(1, 0, 0)), 0.0f, 1e-5f) << "4 units along the object's own up";
    // The effect keeps an upright world rotation although its parent is turned by 90 degrees. The
    // absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(fx->Rotation(), Engine::Math::Identity())), 1.0f, 1e-6f);
    ASSERT_NE(fx->GetComponent<Engine::ParticleSystem>(), nullptr);
    EXPECT_TRUE(fx->GetComponent<Engine::ParticleSystem>()->IsPlaying());

    // Nothing completes it a second time: not another cube, not the floors running out.
    EXPECT_EQ(target.Object->GetClosest(Vector3(0), red), nullptr);
    EXPECT_FALSE(target.Object->NotFilled().has_value());
    // A direct call on a finished object must neither raise FullFilled again nor take a second
    // effect from the pool.
    target.Object->FinishBuilding();
    EXPECT_EQ(fullFilledRaises, 1);
    EXPECT_EQ(spawnPool->Spawned().size(), 1u);

    // The effect lasts 0.5 s and is kept for twice that, 1 s: at 0.9 s it is still out, at 1.1 s
    // it is back.
    AdvanceSeconds(0.9);
    EXPECT_EQ(spawnPool->Spawned().size(), 1u);
    AdvanceSeconds(0.2);
    EXPECT_TRUE(spawnPool->Spawned().empty());
    EXPECT_EQ(spawnPool->FreeCount(*effect), 1);
    EXPECT_FALSE(fx->GetGameObject().ActiveSelf());
}

TEST_F(VoxelObjectCompletion, AnObjectFinishedAtStartShowsItsModelAfterFourFramesWithoutCountsOrEffect) {
    RegisterManagers(true, 5);
    auto red = Mat("Red");
    TargetOptions options;
    options.FinishedAtStart = true;
    // An effect is supplied on purpose: the empty pool at the end then shows that it was skipped,
    // not that there was none.
    options.BuildingFx = Effect(0.5f);
    Target target = Build(Row(3), {{red, 100}}, options);
    // Subscribing after Build is early enough, because the object finishes itself only on its
    // fourth frame.
    CountFullFilled(*target.Object);
    EXPECT_EQ(target.Object->CubeColorInfos()[0].Count.Value(), 0);
    EXPECT_TRUE(InfoLines().empty());
    StepFrames(3);
    EXPECT_EQ(fullFilledRaises, 0);
    StepFrames(1);
    EXPECT_EQ(fullFilledRaises, 1);
    EXPECT_TRUE(target.Finish->ActiveSelf());
    EXPECT_FALSE(target.Trigger->ActiveSelf());
    EXPECT_EQ(target.Shown(), std::vector<bool>({false, false, false}));
    EXPECT_TRUE(spawnPool->Spawned().empty());
}

TEST_F(VoxelObjectCompletion, DestroyingTheObjectWhileItWaitsLeavesNothingBehind) {
    RegisterManagers(false);
    auto red = Mat("Red");
    Target early = Build(Row(2), {{red, 100}});
    Engine::Object::Destroy(early.Root); // before the mesh fix-up has run
    TargetOptions options;
    options.BuildingFx = Effect(0.5f);
    // A single voxel, so that one delivery completes the object and starts the effect.
    Target done = Build(Row(1), {{red, 100}}, options);
    StepFrames(1);
    ASSERT_NE(done.Object->GetClosest(Vector3(0), red), nullptr);
    ASSERT_EQ(spawnPool->Spawned().size(), 1u);
    Engine::Object::Destroy(done.Root); // the effect's timer is still running
    // Well past the 1 s that the effect would be kept, so anything still waiting for either object
    // has had time to run and log an error.
    AdvanceSeconds(2.0);
    EXPECT_TRUE(spawnPool->Spawned().empty());
    EXPECT_TRUE(Log().EntriesAt(LogLevel::Error).empty());
}

TEST_F(VoxelObjectCompletion, AFallingVoxelBecomesALooseBody) {
    auto red = Mat("Red");
    Target target = Build(Row(2), {{red, 100}});
    StepFrames(1);
    VoxelCustom* voxel = target.Object->GetClosest(Vector3(0), red); // shown, so it takes part in physics
    ASSERT_EQ(voxel, target.Voxel(0));
    voxel->DoFall();
    auto* body = voxel->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    EXPECT_FLOAT_EQ(body->Drag(), 0.0f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.05f);
    auto* box = voxel->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(box->Size(), Vector3(1.0f));
    // Taken after DoFall and before any frame, so the drop measured below comes from the simulated
    // frames alone.
    const Vector3 start = voxel->Pos();
    StepFrames(10);
    EXPECT_LT(voxel->Pos().y, start.y - 0.1f) << "thrown down from the point above it, then falling";
}

} // namespace
} // namespace VoxelObjectTesting
