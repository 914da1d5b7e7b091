/*
 * Drives a spawn pool through a static facade, which forwards to a manager component once that
 * manager has been registered with a pool. SetUp builds the pool object but leaves the manager
 * out, so a test calls RegisterPool before it expects a spawn to work. An instance then goes from
 * the template to an active object, back to an inactive child of the pool object on despawn, and
 * out again on the next spawn. The tests compare what the facade returns with the pool's own
 * spawned list and free count.
 */
#include "engine/Engine.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Pool/MPool.h"
#include "framework/Modules/Pool/Pool.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using Ferrokit::Modules::Pool::MPool;
using Ferrokit::Modules::Pool::Pool;

namespace {

class PooledObjects : public Testing::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        poolObject = GameObject::Create("Pool");
        spawnPool = poolObject->AddComponent<SpawnPool>();
    }
    // Kept apart from SetUp because some tests need the state before registration, or a manager
    // that was given no pool.
    void RegisterPool() { GameObject::Create("MPool")->AddComponent<MPool>(spawnPool); }

    CodeTemplate cube{"Cube", [](GameObject& root) { root.GetTransform().SetLocalPosition({5, 5, 5}); }};
    GameObject* poolObject = nullptr;
    SpawnPool* spawnPool = nullptr;
};

} // namespace

TEST_F(PooledObjects, TheFacadeRefusesUntilTheManagerIsRegistered) {
    EXPECT_EQ(Pool::Spawn(cube), nullptr);
    Pool::DespawnAll();
    // The count is two because the refused Spawn and the refused DespawnAll each log the same
    // error.
    EXPECT_EQ(Log().Count(LogLevel::Error, "[Pool]: Action failed. MPool is not initialized."), 2);
    RegisterPool();
    Transform* instance = Pool::Spawn(cube);
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->GetGameObject().ActiveInHierarchy());
}

TEST_F(PooledObjects, AMissingPoolAbortsTheRegistration) {
    GameObject::Create("MPool")->AddComponent<MPool>();
    EXPECT_EQ(Log().Count(LogLevel::Error, "<b>[MPool]:</b> SpawnPool not stated!"), 1);
    EXPECT_EQ(Log().Count(LogLevel::Error, "<b>[MPool]:</b> Initialization failed!"), 1);
    EXPECT_EQ(Ferrokit::Core::ManagersCore::Managers::Resolve<MPool>(), nullptr);
}

TEST_F(PooledObjects, SpawningUnderAParentWithALocalPoseGivesExactlyThatPose) {
    RegisterPool();
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetRotation(Math::Euler({0, 45, 0}));
    Quaternion localRotation = Math::Euler({0, 0, 30});
    // The parent is moved and turned, so a pose applied in world space would leave different local
    // values than the ones passed in.
    Transform* instance = Pool::Spawn(cube, &parent->GetTransform(), Vector3(1, 2, 3), localRotation);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Parent(), &parent->GetTransform());
    EXPECT_EQ(instance->LocalPosition(), Vector3(1, 2, 3));
    // The dot product of two equal unit quaternions is 1. The check is sign-sensitive: the negated
    // quaternion is the same rotation but would give -1 and fail.
    EXPECT_NEAR(glm::dot(instance->LocalRotation(), localRotation), 1.0f, 1e-6f);
}

TEST_F(PooledObjects, DespawnedInstancesWaitInactiveUnderThePoolAndAreHandedOutAgain) {
    RegisterPool();
    GameObject* mover = GameObject::Create("Mover");
    Transform* first = Pool::Spawn(cube, &mover->GetTransform());
    Transform* second = Pool::Spawn(cube, Vector3(1, 0, 0), Math::Identity());
    mover->GetTransform().SetPosition({3, 0, 0});
    Pool::Despawn(first->GetGameObject());
    EXPECT_EQ(first->Parent(), &poolObject->GetTransform());
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    // Only the first instance is free here, as the second is still out, so the pool has just one
    // candidate to hand back.
    EXPECT_EQ(Pool::Spawn(cube), first) << "the despawned instance is reused";
    Pool::DespawnAll();
    for (Transform* instance : {first, second}) {
        EXPECT_EQ(instance->Parent(), &poolObject->GetTransform());
        EXPECT_FALSE(instance->GetGameObject().ActiveSelf());
    }
    EXPECT_TRUE(spawnPool->Spawned().empty());
    // Three spawns end in two free instances, which shows that the reuse did not create a third.
    EXPECT_EQ(spawnPool->FreeCount(cube), 2);
}

TEST_F(PooledObjects, InstancesDestroyedWithTheirLevelDropOutOfThePool) {
    RegisterPool();
    GameObject* level = GameObject::Create("Level");
    Pool::Spawn(cube, &level->GetTransform());
    Object::Destroy(level);
    // The frame step lets the destruction of the level and its child take effect before the pool
    // is read.
    StepFrames(1);
    EXPECT_TRUE(spawnPool->Spawned().empty());
    Pool::DespawnAll();
    EXPECT_NE(Pool::Spawn(cube), nullptr);
}
