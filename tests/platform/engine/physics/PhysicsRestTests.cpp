/*
 * Builds small physics scenes and checks that freezing bodies at rest does not change how they
 * behave once something disturbs them. Two tests play one scene in a freezing and a non-freezing
 * world and compare the results. The others work in a freezing world only and check which bodies
 * stay asleep, where a disturbed body goes, or how many bodies the world added and removed. The
 * tuning is static and shared, so a scene starts with RestartFreezing, is built after it, and is
 * stepped until it rests before anything disturbs it.
 */
#include "PhysicsTestScene.h"
#include "engine/physics/PhysicsStats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using namespace PhysicsTesting;

namespace {

constexpr float kCube = 0.3f;
constexpr float kLandedDrag = 4.0f; // a landed cube's drag in the game

// Worlds made with and without freezing at rest, to compare the same scene in both.
class PhysicsRest : public PhysicsFixture {
protected:
    // The tuning outlives the fixture's world, so it is put back here; otherwise the next test
    // would start with this one's FreezeDelay and broadphase.
    void TearDown() override {
        PhysicsFixture::TearDown();
        PhysicsWorld::SetTuning(_saved);
    }
    // A fresh engine whose world freezes resting bodies, or leaves them to Bullet's islands.
    void RestartFreezing(bool freezing, PhysicsTuning::BroadphaseKind broadphase = PhysicsTuning::BroadphaseKind::SweepAndPrune) {
        // Starting from the saved tuning, not the current one, lets a test switch back and forth:
        // a call with true after one with false gets the original FreezeDelay again.
        PhysicsTuning tuning = _saved;
        if (!freezing) tuning.FreezeDelay = 0.0f;
        tuning.Broadphase = broadphase;
        // The tuning has to be set before the restart, so that the new world is made with it.
        PhysicsWorld::SetTuning(tuning);
        Restart();
    }
    // The box is 1 high and centred at -0.5, so its top is at y = 0 and a cube rests with its
    // centre at half its side.
    static void Floor() { StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

    PhysicsTuning _saved = PhysicsWorld::Tuning();
};

Rigidbody* Cube(const Vector3& position, float side = kCube) {
    Rigidbody* cube = BodyBox("Cube", position, Vector3(side));
    cube->SetDrag(kLandedDrag);
    cube->SetAngularDrag(kLandedDrag);
    return cube;
}

// A heap of cubes poured onto one spot, nine to a layer.
std::vector<Rigidbody*> Heap(int count) {
    // The fixed seed gives the same heap on each call, which the comparison of two worlds depends
    // on.
    Random::InitState(11);
    std::vector<Rigidbody*> cubes;
    for (int i = 0; i < count; ++i) {
        // The integer division picks the layer: cubes 0 to 8 start at y = 0.2, cubes 9 to 17 at
        // 0.55, and cube 119 at 4.75. Layers are 0.35 apart and the cubes are 0.3 high and turned
        // only about y, so layers do not overlap at the start. Cubes within one layer may.
        Rigidbody* cube = Cube({Random::Range(-0.6f, 0.6f), 0.2f + 0.35f * static_cast<float>(i / 9), Random::Range(-0.6f, 0.6f)});
        cube->GetTransform().SetRotation(Math::Euler({0.0f, Random::Range(0.0f, 90.0f), 0.0f}));
        cubes.push_back(cube);
    }
    return cubes;
}

// The game's bucket as a body: a back and two sides, open at the front (+z) and below, heavy,
// upright and held at its height, steered by setting its velocity at every step.
Rigidbody* Bucket(const Vector3& position) {
    GameObject* bucket = GameObject::Create("Bucket");
    bucket->GetTransform().SetPosition(position);
    // The inner faces are at 1.44 - 0.06 = 1.38 to the left, right and back, and the sides end at
    // z = 0.1 + 1.6 = 1.7. The scoop count in the bucket test uses these numbers, so change both
    // together.
    StaticBox("Back", position + Vector3(0.0f, 0.47f, -1.44f), {3.0f, 0.9f, 0.12f}, &bucket->GetTransform());
    StaticBox("Left", position + Vector3(-1.44f, 0.47f, 0.1f), {0.12f, 0.9f, 3.2f}, &bucket->GetTransform());
    StaticBox("Right", position + Vector3(1.44f, 0.47f, 0.1f), {0.12f, 0.9f, 3.2f}, &bucket->GetTransform());
    auto* body = bucket->AddComponent<Rigidbody>();
    body->SetMass(20.0f);
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->SetUseGravity(false);
    return body;
}

// True for an empty list as well.
bool AllSleeping(const std::vector<Rigidbody*>& bodies) {
    for (Rigidbody* body : bodies)
        if (!body->IsSleeping()) return false;
    return true;
}

} // namespace

TEST_F(PhysicsRest, CubesLandingOnOneEndOfAPileLeaveTheRestOfItFrozen) {
    RestartFreezing(true);
    Floor();
    // A slab of touching cubes, twelve long: one island to Bullet.
    std::vector<Rigidbody*> slab;
    for (int x = 0; x < 12; ++x)
        for (int z = 0; z < 3; ++z) slab.push_back(Cube({static_cast<float>(x) * kCube, 0.5f * kCube, static_cast<float>(z) * kCube}));
    Steps(100);
    ASSERT_TRUE(AllSleeping(slab));
    // The slab was filled row by row along x, so the last nine cubes are the three rows at x =
    // 2.7, 3.0 and 3.3.
    const std::vector<Rigidbody*> farEnd(slab.end() - 9, slab.end());
    std::vector<Rigidbody*> dropped;
    for (int step = 0; step < 150; ++step) {
        // A cube falls every 10 steps, 15 in all, at x = 0, 0.3 and 0.6 in turn: step 50 gives 50
        // % 30 / 10 = 2, so 0.6.
        if (step % 10 == 0) dropped.push_back(Cube({0.3f * static_cast<float>(step % 30 / 10), 1.5f, 0.3f}));
        Steps(1);
        // Checked after each step, because a far cube that woke briefly and froze again would not
        // show at the end.
        ASSERT_TRUE(AllSleeping(farEnd)) << "step " << step;
    }
    // They landed on the slab's near end, where the world simulates only what moves.
    for (Rigidbody* cube : dropped) EXPECT_LT(cube->GetTransform().Position().x, 1.0f);
    // The limit is 15 + 9 = 24 of the 51 cubes: those dropped and about as many slab cubes as lie
    // under them.
    EXPECT_LT(PhysicsStats::Current().AwakeBodies, static_cast<int>(dropped.size()) + 9);
}

TEST_F(PhysicsRest, AKnockedCubeWakesInTheStepOfTheKnockAndMovesAsWithoutFreezing) {
    struct Case {
        const char* Name;
        // Sets a striker going towards the cube resting at the origin; what it returns runs before every step.
        std::function<std::function<void()>()> Strike;
    };
    const Case cases[] = {
        {"a cube thrown sideways",
         [] {
             Rigidbody* striker = Cube({-1.0f, 0.5f * kCube, 0.0f});
             // Without gravity or drag the striker keeps its speed. The gap between the faces is
             // 0.7 and it covers 3 * 0.02 = 0.06 a step, so it hits in about the 12th step, well
             // within the 60 allowed.
             striker->SetUseGravity(false);
             striker->SetDrag(0.0f);
             striker->SetVelocity({3.0f, 0.0f, 0.0f});
             return std::function<void()>();
         }},
        {"a cube dropped on it",
         [] {
             Cube({0.05f, 1.5f, 0.0f})->SetDrag(0.0f);
             return std::function<void()>();
         }},
        {"a kinematic pusher",
         [] {
             Rigidbody* pusher = Cube({-1.0f, 0.5f * kCube, 0.0f});
             pusher->SetIsKinematic(true);
             // A kinematic body is moved by its transform, 0.04 before each step, so it crosses
             // the gap of 0.7 in the 18th step.
             return std::function<void()>([pusher] { pusher->GetTransform().Translate({0.04f, 0.0f, 0.0f}); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The step in which the cube first moves and its velocity then, in a world that freezes it and in one that does not.
        int firstMove[2] = {-1, -1};
        Vector3 velocity[2];
        // The flag is also the index into the arrays: 0 is the world without freezing, 1 the one
        // with it.
        for (const bool freezing : {true, false}) {
            RestartFreezing(freezing);
            Floor();
            Rigidbody* resting = Cube({0.0f, 0.5f * kCube, 0.0f});
            Steps(80);
            if (freezing) {
                ASSERT_TRUE(resting->IsSleeping());
            }
            const std::function<void()> drive = c.Strike();
            const Vector3 rest = resting->GetTransform().Position();
            for (int step = 0; step < 60; ++step) {
                if (drive) drive();
                Steps(1);
                // The small threshold keeps the jitter of a resting cube from counting as the
                // knock.
                if (glm::length(resting->GetTransform().Position() - rest) > 1e-4f) {
                    firstMove[freezing] = step;
                    velocity[freezing] = resting->Velocity();
                    break;
                }
            }
        }
        // If neither world moved the cube, both entries would be -1 and the comparison below would
        // pass without a knock.
        ASSERT_GE(firstMove[0], 0) << "the struck cube never moved without freezing";
        EXPECT_EQ(firstMove[1], firstMove[0]);
        // The allowance is 0.05 plus a twentieth of the speed: at 1.5 units a second the two
        // velocities may differ by 0.125.
        EXPECT_NEAR(glm::length(velocity[1] - velocity[0]), 0.0f, 0.05f + 0.05f * glm::length(velocity[0]));
    }
}

TEST_F(PhysicsRest, APileGivesWayToTheBucketAsItDoesWithoutFreezing) {
    struct Outcome {
        int Scooped = 0;       // cubes inside the bucket at the end
        int Moved = 0;         // cubes that moved more than their side
        float MeanShift = 0.0f; // along the push
        float BucketZ = 0.0f;
    };
    Outcome outcomes[2];
    for (const bool freezing : {true, false}) {
        RestartFreezing(freezing);
        Floor();
        const std::vector<Rigidbody*> cubes = Heap(120);
        Steps(400);
        if (freezing) {
            ASSERT_TRUE(AllSleeping(cubes)) << "the pile settled and froze before the push";
        }
        std::vector<Vector3> start;
        for (Rigidbody* cube : cubes) start.push_back(cube->GetTransform().Position());
        // From well outside the pile, straight through it at half the bucket's top speed, then stop.
        Rigidbody* bucket = Bucket({0.0f, 0.02f, -4.0f});
        for (int step = 0; step < 150; ++step) {
            // Set again before each step, since contact with the cubes slows the bucket. At 5.5 *
            // 0.02 = 0.11 a step, 100 steps carry it up to 11 units, from z = -4 to about 7, and
            // 50 steps at zero let the cubes settle.
            bucket->SetVelocity({0.0f, 0.0f, step < 100 ? 5.5f : 0.0f});
            Steps(1);
        }
        Outcome& outcome = outcomes[freezing];
        const Vector3 at = bucket->GetTransform().Position();
        outcome.BucketZ = at.z;
        for (size_t i = 0; i < cubes.size(); ++i) {
            const Vector3 position = cubes[i]->GetTransform().Position();
            const Vector3 local = position - at;
            // Subtracting positions is enough to get bucket coordinates because its rotation is
            // frozen. The limits are the inner faces of the walls and the front end of the sides;
            // height is not tested.
            if (std::fabs(local.x) < 1.38f && local.z > -1.38f && local.z < 1.7f) ++outcome.Scooped;
            if (glm::length(position - start[i]) > kCube) ++outcome.Moved;
            outcome.MeanShift += (position.z - start[i].z) / static_cast<float>(cubes.size());
        }
    }
    const Outcome& frozen = outcomes[1];
    const Outcome& free = outcomes[0];
    // Makes sure the push does real work, more than half of the 120 cubes, before the two worlds
    // are compared within a tenth.
    ASSERT_GT(free.Scooped, 60) << "the bucket scoops most of the pile";
    EXPECT_NEAR(frozen.Scooped, free.Scooped, 0.1f * static_cast<float>(free.Scooped));
    EXPECT_NEAR(frozen.Moved, free.Moved, 0.1f * static_cast<float>(free.Moved));
    EXPECT_NEAR(frozen.MeanShift, free.MeanShift, 0.1f * free.MeanShift);
    EXPECT_NEAR(frozen.BucketZ, free.BucketZ, 0.2f);
}

TEST_F(PhysicsRest, AFrozenCubeFallsWhenWhatItRestsOnGoes) {
    struct Case {
        const char* Name;
        std::function<void(Rigidbody& bottom, GameObject& floor)> Remove;
        float TopFallsBelow;
    };
    // With the lower cube gone, the top one drops from 1.5 to the floor and rests at 0.5, hence
    // the limit of 0.6. With the floor gone both fall freely: 40 steps are 0.8 s, a little over 3
    // units, which takes the top cube well below -1.
    const Case cases[] = {
        {"the cube under it is destroyed", [](Rigidbody& bottom, GameObject&) { Object::Destroy(&bottom.GetGameObject()); }, 0.6f},
        {"the cube under it is deactivated", [](Rigidbody& bottom, GameObject&) { bottom.GetGameObject().SetActive(false); }, 0.6f},
        {"the cube under it loses its collider", [](Rigidbody& bottom, GameObject&) { bottom.GetComponent<BoxCollider>()->SetEnabled(false); }, 0.6f},
        {"the cube under it is moved away", [](Rigidbody& bottom, GameObject&) { bottom.GetTransform().SetPosition({5.0f, 0.5f, 0.0f}); }, 0.6f},
        {"the floor is deactivated", [](Rigidbody&, GameObject& floor) { floor.SetActive(false); }, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RestartFreezing(true);
        // Only 4 wide, so it ends at x = 2 and the cube moved to x = 5 is clear of it.
        GameObject* floor = StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
        Rigidbody* bottom = BodyBox("Bottom", {0.0f, 0.5f, 0.0f});
        Rigidbody* top = BodyBox("Top", {0.0f, 1.5f, 0.0f});
        Steps(100);
        ASSERT_TRUE(bottom->IsSleeping() && top->IsSleeping());
        c.Remove(*bottom, *floor);
        Steps(40);
        EXPECT_LT(top->GetTransform().Position().y, c.TopFallsBelow);
    }
}

TEST_F(PhysicsRest, CodeThatMovesAFrozenBodyWakesIt) {
    struct Case {
        const char* Name;
        std::function<void(Rigidbody&)> Move;
        Vector3 PositionAfterOneStep; // of a unit cube resting on the floor at the origin
        float Tolerance;
    };
    // One step of 0.02 s adds 9.81 * 0.02 to the speed and then moves the body by that speed *
    // 0.02, about 0.0039.
    const float fall = 9.81f * 0.02f * 0.02f;
    // A speed of 5 lifts the cube 0.1 in a step, so it should be at 0.5 + 0.1 - 0.0039 = 0.5961.
    // The impulse of 5 expects the same, which holds for a mass of 1. Each tolerance is smaller
    // than the fall, so a body that missed gravity in that step fails.
    const Case cases[] = {
        {"velocity", [](Rigidbody& cube) { cube.SetVelocity({0.0f, 5.0f, 0.0f}); }, {0.0f, 0.5f + 0.1f - fall, 0.0f}, 2e-3f},
        {"impulse", [](Rigidbody& cube) { cube.AddForce({0.0f, 5.0f, 0.0f}, ForceMode::Impulse); }, {0.0f, 0.5f + 0.1f - fall, 0.0f}, 2e-3f},
        {"placed in the air", [](Rigidbody& cube) { cube.GetTransform().SetPosition({0.0f, 3.0f, 0.0f}); }, {0.0f, 3.0f - fall, 0.0f}, 1e-4f},
        {"moved to the air", [](Rigidbody& cube) { cube.MovePosition({0.0f, 3.0f, 0.0f}); }, {0.0f, 3.0f - fall, 0.0f}, 1e-4f},
        {"gravity reversed", [](Rigidbody&) { PhysicsWorld::Current().SetGravity({0.0f, 9.81f, 0.0f}); }, {0.0f, 0.5f + fall, 0.0f}, 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RestartFreezing(true);
        Floor();
        Rigidbody* cube = BodyBox("Cube", {0.0f, 0.5f, 0.0f});
        Steps(100);
        ASSERT_TRUE(cube->IsSleeping());
        c.Move(*cube);
        Steps(1);
        EXPECT_FALSE(cube->IsSleeping());
        EXPECT_NEAR(glm::length(cube->GetTransform().Position() - c.PositionAfterOneStep), 0.0f, c.Tolerance);
    }
}

TEST_F(PhysicsRest, BodiesStayInTheWorldThroughLayerShapeKindAndPauseChanges) {
    struct Case {
        const char* Name;
        std::function<void(Rigidbody&)> Change;
        float RestsAt; // height of the cube 60 steps later
    };
    // A negative RestsAt means the cube must have fallen below that height. The resized collider
    // is 2 high, so it rests at 1.0 after being pushed out of the floor. The cubes placed at 3 and
    // 2 need about 36 and 28 steps to land, within the 60 given.
    const Case cases[] = {
        {"a layer that collides alike", [](Rigidbody& cube) { cube.GetGameObject().SetLayer(PhysicsSettings::kBlockLayer); }, 0.5f},
        {"a layer that passes through the floor",
         [](Rigidbody& cube) { cube.GetGameObject().SetLayer(PhysicsSettings::kUILayer); }, -2.0f},
        {"its collider off and on again",
         [this](Rigidbody& cube) {
             cube.GetComponent<BoxCollider>()->SetEnabled(false);
             // The step between lets the world run once with the collider off; without it the two
             // changes could cancel out unseen.
             Steps(1);
             cube.GetComponent<BoxCollider>()->SetEnabled(true);
         },
         0.5f},
        {"its collider resized", [](Rigidbody& cube) { cube.GetComponent<BoxCollider>()->SetSize(Vector3(2.0f)); }, 1.0f},
        {"paused and placed again in the air",
         [this](Rigidbody& cube) {
             cube.GetGameObject().SetActive(false);
             Steps(5);
             cube.GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
             cube.GetGameObject().SetActive(true);
         },
         0.5f},
        {"kinematic and back", [this](Rigidbody& cube) {
             cube.SetIsKinematic(true);
             Steps(5);
             cube.SetIsKinematic(false);
             cube.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
         },
         0.5f},
    };
    // The sweep repairs pairs in place; the tree makes the body's broadphase entry again.
    for (const auto broadphase : {PhysicsTuning::BroadphaseKind::SweepAndPrune, PhysicsTuning::BroadphaseKind::DynamicTree})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SCOPED_TRACE(broadphase == PhysicsTuning::BroadphaseKind::SweepAndPrune ? "sweep and prune" : "dynamic tree");
        RestartFreezing(true, broadphase);
        auto settings = std::make_shared<PhysicsSettings>();
        // This pair is what lets the cube on the UI layer drop through the floor.
        settings->IgnoreLayerCollision(PhysicsSettings::kUILayer, PhysicsSettings::kDefaultLayer);
        PhysicsSettings::SetCurrent(settings);
        Floor();
        Rigidbody* cube = BodyBox("Cube", {0.0f, 0.5f, 0.0f});
        Steps(100);
        const PhysicsFigures before = PhysicsStats::Current();
        // Floor and cube both exist by now, so a count of 1 shows that only the cube is counted.
        ASSERT_EQ(before.BodiesAdded, 1);
        c.Change(*cube);
        Steps(60);
        const PhysicsFigures after = PhysicsStats::Current();
        // Equal counts show that the change was made to the body in place, not by removing it and
        // adding it again.
        EXPECT_EQ(after.BodiesAdded, before.BodiesAdded);
        EXPECT_EQ(after.BodiesRemoved, 0);
        if (c.RestsAt < 0.0f) EXPECT_LT(cube->GetTransform().Position().y, c.RestsAt);
        else EXPECT_NEAR(cube->GetTransform().Position().y, c.RestsAt, 0.02f);
    }
}
