/*
 * Checks when a spawner pours cubes, how many, and when it pours the next batch. Batches are
 * started by CreateCubes or by a round start, and SpawnedCubes is the shared state that the tests
 * observe, count and lower with TakeCubes. The spawn interval is set on Round.Core before the
 * spawner is made. Time moves through StepFrames and AdvanceSeconds, so each expectation depends
 * on the steps before it.
 */
#include "CubesScene.h"

#include "engine/LayerNames.h"
#include "engine/Time.h"
#include "engine/rendering/MeshRenderer.h"
#include "rx/CompositeDisposable.h"

namespace CubesTesting {
namespace {

using Engine::Time;

class CubesSpawner : public CubesScene {};

TEST_F(CubesSpawner, ABatchSpawnsOneCubePerIntervalFromOneIntervalAfterCreateCubes) {
    // Frames of a quarter interval, all exact in binary, so every tick lands on a frame.
    SetFrameStep(1.0 / 32.0);
    // Four frames of 1/32 s make one interval, so the cubes are due 0.125, 0.25, 0.375 and 0.5 s
    // after CreateCubes.
    Round.Core->cubeSpawnInterval = 0.125f;
    auto red = Mat("Red", Engine::Color::Red());
    const Vector3 spawnPoint(2.0f, 10.0f, -1.0f);
    CubeSpawner* spawner = MakeSpawner(spawnPoint, 4, 0, red);
    StepFrames(1);

    std::vector<double> spawnedAt;
    std::vector<Vector3> spawnedWhere;
    Rx::CompositeDisposable bag;
    // Time and position are taken inside the add event, because the cube starts to fall
    // afterwards. The callback refers to the two vectors, which are declared before the bag and so
    // are destroyed after it.
    bag.Add(spawner->SpawnedCubes.ObserveAdd().Subscribe([&](const Rx::CollectionAddEvent<Engine::Ref<StartCube>>& added) {
        spawnedAt.push_back(Time::Now());
        spawnedWhere.push_back(added.Value->GetTransform().Position());
    }));

    // The second pass shows that a finished spawner can pour again. Only the times are cleared, so
    // the positions of all eight cubes are checked at the end.
    for (int batch = 0; batch < 2; ++batch) {
        SCOPED_TRACE(batch);
        spawnedAt.clear();
        const double start = Time::Now();
        spawner->CreateCubes();
        // Two cubes are out by now, at 0.125 and 0.25 s. A restart by the next call would shift
        // the later times, and a second batch would give more than four cubes.
        AdvanceSeconds(0.3);
        spawner->CreateCubes(); // a batch is running: ignored
        AdvanceSeconds(1.0);
        ASSERT_EQ(spawnedAt.size(), 4u);
        for (size_t i = 0; i < spawnedAt.size(); ++i)
            EXPECT_NEAR(spawnedAt[i] - start, 0.125 * static_cast<double>(i + 1), 1e-9) << "cube " << i;
        EXPECT_FALSE(spawner->IsSpawning());
    }
    EXPECT_EQ(spawner->SpawnedCubes.Count(), 8);
    for (const Vector3& where : spawnedWhere) EXPECT_EQ(where, spawnPoint);

    StartCube& cube = *spawner->SpawnedCubes[0];
    EXPECT_EQ(cube.Spawner(), spawner);
    EXPECT_EQ(cube.GetTransform().Parent(), &spawner->GetTransform());
    EXPECT_EQ(cube.GetTransform().LocalScale(), Vector3(0.3f));
    EXPECT_EQ(cube.Renderer()->SharedMaterial(), red) << "the spawner's very material";
    EXPECT_EQ(Layer(cube), Engine::LayerNames::Find("CollectedBlock"));
    EXPECT_LT(cube.GetTransform().Position().y, spawnPoint.y) << "pushed down, then falling";
}

TEST_F(CubesSpawner, ABatchSizeOfZeroOrLessSpawnsNoCube) {
    Round.Core->cubeSpawnInterval = 0.05f;
    // The live count of 0 is under the threshold of 50 all along, so neither the round start, the
    // direct call nor the refill rule may produce a cube.
    for (int count : {0, -1, -100}) {
        SCOPED_TRACE(count);
        CubeSpawner* spawner = MakeSpawner(Vector3(0.0f, 10.0f, 0.0f), count, 50, Mat("Red", Engine::Color::Red()));
        StepFrames(1);
        Round.Game->OnRoundStarted.Execute();
        AdvanceSeconds(1.0);
        spawner->CreateCubes();
        AdvanceSeconds(4.0); // past the 3-second mark, when low counts start new batches
        EXPECT_EQ(spawner->SpawnedCubes.Count(), 0);
        EXPECT_TRUE(spawner->GetComponentsInChildren<StartCube>(true).empty()) << "nothing taken from the pool";
        EXPECT_FALSE(spawner->IsSpawning()) << "an empty batch is over at once";
        // Removed before the next size is tried, so that the next round start reaches a single
        // spawner.
        Engine::Object::Destroy(&spawner->GetGameObject());
        StepFrames(1);
    }
}

// A round start pours the first batch; from 3 seconds on, a drop of the live cubes to the
// threshold pours the next. Batches of 100 at 0.01 s are over within the first second.
class CubesSpawnerRefill : public CubesScene {
protected:
    void SetUp() override {
        CubesScene::SetUp();
        Round.Core->cubeSpawnInterval = 0.01f;
        Spawner = MakeSpawner(Vector3(0.0f, 50.0f, 0.0f), 100, 50, Mat("Red", Engine::Color::Red()));
        StepFrames(1);
        // The seconds named in the tests below count from this call.
        Round.Game->OnRoundStarted.Execute();
        ASSERT_TRUE(Spawner->IsSpawning());
    }

    CubeSpawner* Spawner = nullptr;
};

TEST_F(CubesSpawnerRefill, DeliveriesDuringTheFirstThreeSecondsNeverStartABatch) {
    AdvanceSeconds(1.5);
    ASSERT_FALSE(Spawner->IsSpawning());
    ASSERT_EQ(Spawner->SpawnedCubes.Count(), 100);
    // Leaves 40 cubes, already under the threshold of 50; the next two deliveries leave 39 and 38.
    // None of these early changes may start a batch.
    TakeCubes(*Spawner, 60);
    AdvanceSeconds(0.5);
    TakeCubes(*Spawner, 1);
    AdvanceSeconds(0.5); // 2.5 s
    TakeCubes(*Spawner, 1);
    EXPECT_FALSE(Spawner->IsSpawning());
    AdvanceSeconds(1.0); // 3.5 s
    EXPECT_FALSE(Spawner->IsSpawning()) << "the count at the 3-second mark is not a change";
    EXPECT_EQ(Spawner->SpawnedCubes.Count(), 38);
    // From 38 to 37: the threshold was passed long ago, so a refill needs a change that ends at or
    // under 50, not one that crosses it.
    TakeCubes(*Spawner, 1);
    EXPECT_TRUE(Spawner->IsSpawning()) << "the first delivery after 3 seconds";
}

TEST_F(CubesSpawnerRefill, TheDeliveryThatReachesTheThresholdStartsExactlyOneBatch) {
    AdvanceSeconds(3.5);
    ASSERT_EQ(Spawner->SpawnedCubes.Count(), 100);
    TakeCubes(*Spawner, 49);
    EXPECT_FALSE(Spawner->IsSpawning()) << "51 live cubes";
    TakeCubes(*Spawner, 1);
    EXPECT_TRUE(Spawner->IsSpawning()) << "50 live cubes";
    TakeCubes(*Spawner, 5); // 49 ... 45 live cubes, during the batch
    // 100 cubes at 0.01 s take about one second, so a second batch started by the five deliveries
    // would have time to show.
    AdvanceSeconds(3.0);
    EXPECT_FALSE(Spawner->IsSpawning());
    // This makes 145 cubes; one batch too many would give 245.
    EXPECT_EQ(Spawner->SpawnedCubes.Count(), 50 - 5 + 100) << "one batch of 100, not more";
}

} // namespace
} // namespace CubesTesting
