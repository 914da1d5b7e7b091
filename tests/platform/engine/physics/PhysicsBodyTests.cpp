/*
 * Builds small scenes, runs them for a number of fixed steps and compares the bodies with results
 * worked out by hand. A step lasts 0.02 s, so 50 steps are one second. Changes made between steps,
 * to transforms, properties, layers or settings, are judged after the next step, which is why
 * tests step before they read. Restart gives a test a fresh world in mid-run, and with it default
 * settings, so anything set on the old engine has to be set again. Exact comparisons mark values
 * the simulation must not touch; tolerances mark those it computes.
 */
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Engine;
using namespace PhysicsTesting;

namespace {

// Cubes on a grid of `perRow` × `perRow` per layer over the central 8 × 8, layers 0.45 apart from
// 0.5 up, each with a seeded tilt.
std::vector<Rigidbody*> PourCubes(int count, float side) {
    // Seeded on each call, so that two pours of the same size get the same tilts; the repeat test
    // depends on it.
    Random::InitState(7);
    // Sized for about four layers. 300 cubes: 75 a layer, root 8.66, so 9 per row and 81 a layer,
    // the fourth partly filled. 120 cubes: 30 a layer, so 6 per row.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(count / 4.0)));
    // For 300 cubes this is 8 / 9 = 0.89, more than the 0.52 diagonal of a 0.3 cube, so neighbours
    // in a layer don't overlap at any tilt.
    const float spacing = 8.0f / static_cast<float>(perRow);
    std::vector<Rigidbody*> cubes;
    for (int i = 0; i < count; ++i) {
        // With 9 per row, cube 100 is in layer 1, row 2, column 1: 81 + 2 * 9 + 1 = 100.
        const int layer = i / (perRow * perRow), row = (i / perRow) % perRow, column = i % perRow;
        // The half cell centres the grid on the origin: with 9 per row the columns run from -3.56
        // to 3.56.
        const Vector3 position(-4.0f + (static_cast<float>(column) + 0.5f) * spacing, 0.5f + 0.45f * static_cast<float>(layer),
                               -4.0f + (static_cast<float>(row) + 0.5f) * spacing);
        Rigidbody* cube = BodyBox("Cube", position);
        cube->GetTransform().SetLocalScale(Vector3(side));
        // The braces matter: they fix the order of the three random draws from left to right,
        // which plain function arguments would not.
        cube->GetTransform().SetRotation(Math::Euler({Random::Range(-20.0f, 20.0f), Random::Range(0.0f, 360.0f), Random::Range(-20.0f, 20.0f)}));
        cubes.push_back(cube);
    }
    return cubes;
}

} // namespace

class PhysicsPour : public PhysicsFixture {};

TEST_F(PhysicsPour, ThreeHundredCubesComeToRestInsideTheWalls) {
    WalledFloor(10.0f, 2.0f);
    const std::vector<Rigidbody*> cubes = PourCubes(300, 0.3f);
    // Piles of cubes tumble and slide for a while before the last of them settles.
    Steps(1500);
    for (Rigidbody* cube : cubes) {
        const Vector3 position = cube->GetTransform().Position();
        // The floor is 10 wide and centred, so 5 is its edge; a cube beyond it has got through or
        // over a wall.
        EXPECT_LT(std::fabs(position.x), 5.0f);
        EXPECT_LT(std::fabs(position.z), 5.0f);
        // On the floor or on other cubes, not in the floor.
        EXPECT_GT(position.y, 0.1f);
        // The height of the walls. A flat cube on the floor has its centre at 0.15, so the lower
        // bound of 0.1 leaves room for slight sinking.
        EXPECT_LT(position.y, 2.0f);
        EXPECT_LT(glm::length(cube->Velocity()), 0.05f);
    }
}

TEST_F(PhysicsPour, SeededRunRepeatsExactly) {
    auto run = [this] {
        // The second run must not meet the first run's cubes or any state the old world kept.
        Restart();
        WalledFloor(10.0f, 2.0f);
        std::vector<Vector3> poses;
        std::vector<Rigidbody*> cubes = PourCubes(120, 0.3f);
        Steps(150);
        for (Rigidbody* cube : cubes) {
            // Position and angles alternate, so a failure at "value 7" means the angles of cube 3.
            poses.push_back(cube->GetTransform().Position());
            poses.push_back(cube->GetTransform().EulerAngles());
        }
        return poses;
    };
    const std::vector<Vector3> first = run();
    const std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compares floats exactly, on purpose: a tiny difference grows with each collision. ASSERT
    // stops at the first one, since what follows it would differ too.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;
}

// ---------------------------------------------------------------------------------------------

class PhysicsDrag : public PhysicsFixture {};

TEST_F(PhysicsDrag, VelocitiesFollowTheEngineLawOverFiftySteps) {
    struct Case {
        float Drag, AngularDrag;
    };
    const Case cases[] = {{0.0f, 0.05f}, {1.0f, 0.0f}, {4.0f, 2.5f}, {60.0f, 80.0f}};
    const Vector3 velocity(3.0f, -1.0f, 2.0f), spin(0.0f, 2.0f, 0.0f);
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Ten units apart: the undragged body covers about 3 units in the second simulated, so
        // none of them meet.
        Rigidbody* body = BodyBox("Body", {10.0f * static_cast<float>(i), 0.0f, 0.0f});
        // Without gravity, drag is the one thing left that changes the velocity.
        body->SetUseGravity(false);
        body->SetDrag(cases[i].Drag);
        body->SetAngularDrag(cases[i].AngularDrag);
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
        bodies.push_back(body);
    }
    Steps(50);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "drag " << cases[i].Drag << ", angular drag " << cases[i].AngularDrag);
        // Each step multiplies the speed by 1 - drag * 0.02. Drag 1 keeps 0.98^50 = 0.36 of it and
        // drag 4 keeps 0.92^50 = 0.015. For drag 60 the factor would be -0.2; held at zero, it
        // stops the body in the first step instead of reversing it.
        const float keep = std::pow(std::max(0.0f, 1.0f - cases[i].Drag * 0.02f), 50.0f);
        const float keepSpin = std::pow(std::max(0.0f, 1.0f - cases[i].AngularDrag * 0.02f), 50.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bodies[i]->Velocity()[axis], velocity[axis] * keep, 1e-4f);
            EXPECT_NEAR(bodies[i]->AngularVelocity()[axis], spin[axis] * keepSpin, 1e-4f);
        }
    }
}

// ---------------------------------------------------------------------------------------------

class PhysicsFreeze : public PhysicsFixture {};

TEST_F(PhysicsFreeze, FrozenAxesHoldExactlyUnderGravityAndPushes) {
    const RigidbodyConstraints cases[] = {
        RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
        RigidbodyConstraints::FreezeRotation, RigidbodyConstraints::FreezeAll,
        RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ};
    // A tilt about several axes shows that the constraints work on world axes and hold an
    // orientation other than the identity.
    const Quaternion tilt = Math::Euler({10.0f, 20.0f, 30.0f});
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Rigidbody* body = BodyBox("Body", {10.0f * static_cast<float>(i), 5.0f, 0.0f});
        body->GetTransform().SetRotation(tilt);
        body->SetConstraints(cases[i]);
        bodies.push_back(body);
    }
    for (int step = 0; step < 60; ++step) {
        for (Rigidbody* body : bodies) {
            // Off-centre, so that it both pushes and turns.
            const Vector3 corner = body->GetTransform().TransformPoint({0.5f, 0.5f, 0.0f});
            // The force has a part along each axis and is applied anew before each step, so an
            // axis that stays put does so because of its constraint.
            body->AddForceAtPosition({4.0f, 3.0f, -5.0f}, corner);
        }
        Steps(1);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const RigidbodyConstraints frozen = cases[i];
        SCOPED_TRACE(testing::Message() << "constraints " << static_cast<int>(frozen));
        const Transform& transform = bodies[i]->GetTransform();
        const Vector3 start(10.0f * static_cast<float>(i), 5.0f, 0.0f);
        const RigidbodyConstraints axes[] = {RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                             RigidbodyConstraints::FreezePositionZ};
        for (int axis = 0; axis < 3; ++axis) {
            if (HasAll(frozen, axes[axis])) {
                // Exact: a frozen axis may not drift even by rounding.
                EXPECT_EQ(transform.Position()[axis], start[axis]) << "axis " << axis;
                EXPECT_EQ(bodies[i]->Velocity()[axis], 0.0f) << "axis " << axis;
            } else {
                // The counterpart: freezing some axes must leave the others free to move.
                EXPECT_NE(transform.Position()[axis], start[axis]) << "axis " << axis;
            }
        }
        if (HasAll(frozen, RigidbodyConstraints::FreezeRotation)) {
            EXPECT_EQ(transform.Rotation(), glm::normalize(tilt));
            EXPECT_EQ(bodies[i]->AngularVelocity(), Vector3(0.0f));
        } else {
            EXPECT_NE(transform.Rotation(), glm::normalize(tilt));
        }
        if (HasAll(frozen, RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ)) {
            // Only turns about the world's vertical: the tilt of the local up axis stays as it was.
            EXPECT_EQ(bodies[i]->AngularVelocity().x, 0.0f);
            EXPECT_EQ(bodies[i]->AngularVelocity().z, 0.0f);
            // A turn about the vertical leaves the y part of the up vector alone while its x and z
            // parts swing round. The tolerance is for rounding in the repeated rotation.
            EXPECT_NEAR(transform.Up().y, (tilt * Vector3(0, 1, 0)).y, 1e-5f);
        }
    }
}

// ---------------------------------------------------------------------------------------------

class PhysicsExplosion : public PhysicsFixture {};

TEST_F(PhysicsExplosion, ForceFallsOffWithDistanceToTheNearestPointAndStopsAtTheRadius) {
    struct Case {
        Vector3 Center;
        float Radius;
        Vector3 NearestPoint; // of the unit cube at the origin
        bool Spins;
    };
    const Case cases[] = {
        {{0.0f, -3.0f, 0.0f}, 10.0f, {0.0f, -0.5f, 0.0f}, false}, // below: straight up through the centre
        {{3.0f, 0.0f, 4.0f}, 10.0f, {0.5f, 0.0f, 0.5f}, true},    // off to a side: pushes at an edge, so it turns
        {{0.0f, 2.5f, 0.0f}, 2.0f, {0.0f, 0.5f, 0.0f}, false},    // exactly at the radius: nothing left
        {{0.0f, -3.0f, 0.0f}, 2.0f, {0.0f, -0.5f, 0.0f}, false},  // beyond the radius
    };
    constexpr float kForce = 100.0f, kMass = 2.0f;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A fresh world for each case, so the body of the case before is not in the way.
        Restart();
        Rigidbody* body = BodyBox("Body", Vector3(0.0f));
        // Not 1, so a result that forgot to divide by the mass would be twice too large.
        body->SetMass(kMass);
        body->SetUseGravity(false);
        // In the same frame as the body appears, as a voxel that starts to fall does.
        body->AddExplosionForce(kForce, cases[i].Center, cases[i].Radius);
        // Exactly one step, so the velocity is force / mass * 0.02 with nothing else added.
        Steps(1);

        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Vector3 offset = c.NearestPoint - c.Center;
        const float distance = glm::length(offset);
        // First case: distance 2.5 of radius 10 gives 100 * 0.75 = 75, and 75 / 2 * 0.02 = 0.75
        // upward. In the last case 2.5 exceeds the radius of 2; the formula alone would give -25,
        // a pull towards the centre.
        const float magnitude = distance > c.Radius ? 0.0f : kForce * (1.0f - distance / c.Radius);
        const Vector3 expected = glm::normalize(offset) * magnitude / kMass * 0.02f;
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(body->Velocity()[axis], expected[axis], 1e-4f);
        // In the side case the push runs along (-2.5, 0, -3.5) through the edge at (0.5, 0, 0.5),
        // which misses the centre and so leaves a torque about y.
        if (c.Spins) EXPECT_GT(glm::length(body->AngularVelocity()), 0.1f);
        else EXPECT_NEAR(glm::length(body->AngularVelocity()), 0.0f, 1e-5f);
    }
}

// ---------------------------------------------------------------------------------------------

class PhysicsCompound : public PhysicsFixture {
protected:
    // An open box of five plates under one Rigidbody: 2 wide, 1 high, walls 0.2 thick.
    Rigidbody* Bucket(const Vector3& position) {
        GameObject* root = GameObject::Create("Bucket");
        // Placed before the plates are added, because moving the root later would carry its
        // children along.
        root->GetTransform().SetPosition(position);
        Transform* parent = &root->GetTransform();
        // Centred at 0.1 and 0.2 thick, so its underside is level with the root: a standing bucket
        // has its root at floor height.
        StaticBox("Bottom", position + Vector3(0.0f, 0.1f, 0.0f), {2.0f, 0.2f, 2.0f}, parent);
        StaticBox("Left", position + Vector3(-0.9f, 0.5f, 0.0f), {0.2f, 1.0f, 2.0f}, parent);
        StaticBox("Right", position + Vector3(0.9f, 0.5f, 0.0f), {0.2f, 1.0f, 2.0f}, parent);
        StaticBox("Back", position + Vector3(0.0f, 0.5f, -0.9f), {2.0f, 1.0f, 0.2f}, parent);
        StaticBox("Front", position + Vector3(0.0f, 0.5f, 0.9f), {2.0f, 1.0f, 0.2f}, parent);
        // Added last, on the root alone, so the five colliders already exist when the body is
        // formed.
        return root->AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsCompound, ChildCollidersFormOneHollowBody) {
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    Rigidbody* bucket = Bucket({0.0f, 1.0f, 0.0f});
    Rigidbody* cube = BodyBox("Cube", {0.2f, 3.0f, 0.1f}, Vector3(0.4f));
    Steps(150);

    // The plates have no body of their own and must report the one on their parent.
    for (BoxCollider* plate : bucket->GetComponentsInChildren<BoxCollider>()) EXPECT_EQ(plate->AttachedRigidbody(), bucket);
    // The bucket stands on its bottom plate, and the cube lies inside on that plate, not on a lid.
    EXPECT_NEAR(bucket->GetTransform().Position().y, 0.0f, 0.02f);
    const Vector3 inside = bucket->GetTransform().InverseTransformPoint(cube->GetTransform().Position());
    // The plate's top at 0.2 plus half the cube, 0.2. On a shape closed over the top the cube
    // would rest at about 1.2.
    EXPECT_NEAR(inside.y, 0.4f, 0.02f);
    // The inner faces of the walls are at 0.9 - 0.1 = 0.8.
    EXPECT_LT(std::fabs(inside.x), 0.8f);
    EXPECT_LT(std::fabs(inside.z), 0.8f);

    // Pushed, the plates move together with the body.
    const Vector3 leftBefore = bucket->GetTransform().Find("Left")->Position();
    bucket->SetVelocity({2.0f, 0.0f, 0.0f});
    // Without friction this would be 2 * 0.2 = 0.4 units; the check asks for 0.1 because the floor
    // slows the bucket down.
    Steps(10);
    const Vector3 moved = bucket->GetTransform().Find("Left")->Position() - leftBefore;
    EXPECT_GT(moved.x, 0.1f);
    // The plate's distance from the root is still that of its build offset, so it moved with the
    // body and not by itself.
    EXPECT_NEAR(glm::length(bucket->GetTransform().Find("Left")->Position() - bucket->GetTransform().Position()),
                glm::length(Vector3(-0.9f, 0.5f, 0.0f)), 1e-4f);
}

TEST_F(PhysicsCompound, AChildWithItsOwnRigidbodyIsASeparateBody) {
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    Rigidbody* parent = BodyBox("Parent", {0.0f, 0.5f, 0.0f});
    // Kinematic, so gravity and contacts leave the parent alone, and movement of the child cannot
    // come from it.
    parent->SetIsKinematic(true);
    GameObject* child = StaticBox("Child", {3.0f, 4.0f, 0.0f}, Vector3(1.0f), &parent->GetTransform());
    // The nearest Rigidbody owns a collider: with its own, the child no longer belongs to the
    // parent's body.
    Rigidbody* childBody = child->AddComponent<Rigidbody>();
    // A fall of 3.5 units takes about 0.85 s, or 43 steps; the rest is for settling.
    Steps(100);
    EXPECT_EQ(child->GetComponent<BoxCollider>()->AttachedRigidbody(), childBody);
    // It fell on its own while its kinematic parent stayed.
    EXPECT_NEAR(child->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(parent->GetTransform().Position(), Vector3(0.0f, 0.5f, 0.0f));
}

TEST_F(PhysicsCompound, CollidersJoinARigidbodyAddedLaterAndTurnStaticWhenItGoes) {
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    GameObject* crate = StaticBox("Crate", {0.0f, 3.0f, 0.0f}, Vector3(1.0f));
    StaticBox("Handle", {0.0f, 3.7f, 0.0f}, {0.2f, 0.4f, 0.2f}, &crate->GetTransform());
    Rigidbody* ball = BodyBox("Ball", {0.0f, 6.0f, 0.0f}, Vector3(0.4f));
    Steps(60);
    // The handle's top is at 3.7 + 0.2 = 3.9, and half the ball adds 0.2.
    ASSERT_NEAR(ball->GetTransform().Position().y, 4.1f, 0.02f); // on the static handle

    Rigidbody* body = crate->AddComponent<Rigidbody>();
    // The crate's fall of 2.5 units takes about 36 steps. On top of the landed handle, at 1.4, the
    // ball would be at 1.6, hence the limit of 2.
    Steps(60);
    EXPECT_EQ(crate->GetTransform().Find("Handle")->GetGameObject().GetComponent<BoxCollider>()->AttachedRigidbody(), body);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f); // fell with its handle
    EXPECT_LT(ball->GetTransform().Position().y, 2.0f);

    // Destroys the component and not its object, so the crate's colliders stay in the world
    // without a body.
    Object::Destroy(body);
    Steps(1);
    // Read after one step without the body; the ball must keep this height for the next 60.
    const float ballHeight = ball->GetTransform().Position().y;
    Steps(60);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->GetTransform().Position().y, ballHeight, 0.05f); // still held up by the now static crate
}

// ---------------------------------------------------------------------------------------------

class PhysicsSync : public PhysicsFixture {};

TEST_F(PhysicsSync, TransformSetByCodeMovesTheBody) {
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    Rigidbody* cube = BodyBox("Cube", {0.0f, 0.5f, 0.0f});
    Steps(120); // asleep on the floor by now
    ASSERT_TRUE(cube->IsSleeping());

    cube->GetTransform().SetPositionAndRotation({6.0f, 3.0f, -2.0f}, Math::Euler({0.0f, 45.0f, 0.0f}));
    Steps(1);
    const Vector3 position = cube->GetTransform().Position();
    EXPECT_NEAR(position.x, 6.0f, 1e-4f);
    EXPECT_NEAR(position.z, -2.0f, 1e-4f);
    EXPECT_LT(position.y, 3.0f); // woken up where it was put, and falling from there
    // One step's fall is 9.81 * 0.02 * 0.02 = 0.004, so the body has started from the new place
    // and gone hardly anywhere.
    EXPECT_GT(position.y, 2.9f);
    Steps(100);
    EXPECT_NEAR(cube->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(cube->GetTransform().EulerAngles().y, 45.0f, 0.5f);
}

TEST_F(PhysicsSync, ABodyDeactivatedAndPlacedAgainComesBackAtRestWhereItIsPut) {
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    Rigidbody* cube = BodyBox("Cube", {0.0f, 3.0f, 0.0f});
    // Sideways speed that would show up later if the body kept its motion while it was inactive.
    cube->SetVelocity({5.0f, 0.0f, 0.0f});
    Steps(5);
    GameObject& object = cube->GetGameObject();
    object.SetActive(false);
    const Vector3 left = cube->GetTransform().Position();
    Steps(5);
    EXPECT_EQ(cube->GetTransform().Position(), left); // out of the world, nothing moves it
    object.GetTransform().SetPosition({-4.0f, 2.0f, 0.0f});
    object.SetActive(true);
    Steps(1);
    // Gravity over one step gives 0.196; with the old speed kept this would be above 5.
    EXPECT_NEAR(glm::length(cube->Velocity()), 9.81f * 0.02f, 1e-3f); // only this step's fall, no old speed
    Steps(60);
    EXPECT_NEAR(cube->GetTransform().Position().x, -4.0f, 1e-3f);
    EXPECT_NEAR(cube->GetTransform().Position().y, 0.5f, 0.02f); // on the floor: it collides as before
}

TEST_F(PhysicsSync, PropertiesChangedOnASleepingBodyTakeEffectAtTheNextStep) {
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    Rigidbody* floating = BodyBox("Floating", {5.0f, 3.0f, 0.0f});
    floating->SetUseGravity(false);
    Rigidbody* resting = BodyBox("Resting", {0.0f, 0.5f, 0.0f});
    Steps(120);
    // With no gravity and no velocity it doesn't move, so it falls asleep in mid-air.
    ASSERT_TRUE(floating->IsSleeping());
    ASSERT_TRUE(resting->IsSleeping());
    const Vector3 rest = resting->GetTransform().Position();

    floating->SetUseGravity(true);
    resting->SetUseGravity(false);
    // The velocity set next has a part along the axis frozen here; x must stay exactly where it
    // was in spite of it.
    resting->SetConstraints(RigidbodyConstraints::FreezePositionX);
    resting->SetVelocity({1.0f, 2.0f, 0.0f});
    Steps(10);
    // Ten steps are 0.2 s, a fall of 0.196 by the formula. Summed step by step with the velocity
    // updated first, it comes to 0.216, which the tolerance still takes in.
    EXPECT_NEAR(floating->GetTransform().Position().y, 3.0f - 0.5f * 9.81f * 0.2f * 0.2f, 0.02f); // woken, falling
    EXPECT_NEAR(resting->GetTransform().Position().y, rest.y + 2.0f * 0.2f, 1e-3f);              // rising, no gravity
    EXPECT_EQ(resting->GetTransform().Position().x, rest.x);
}

TEST_F(PhysicsSync, KinematicBodyFollowsItsTransformAndPushes) {
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    Rigidbody* pusher = BodyBox("Pusher", {-3.0f, 0.5f, 0.0f});
    pusher->SetIsKinematic(true);
    Rigidbody* cube = BodyBox("Cube", {0.0f, 0.5f, 0.0f});
    Steps(10);
    for (int step = 0; step < 100; ++step) {
        // 0.05 a step is 2.5 units a second; 100 steps carry it 5 units, from -3 to 2.
        pusher->GetTransform().Translate({0.05f, 0.0f, 0.0f});
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 2.0f, 1e-4f);
    EXPECT_EQ(pusher->GetTransform().Position().y, 0.5f);
    // The pusher's front face ends at 2.5 and half the cube adds 0.5, so a cube in contact is near
    // 3; 2.9 allows a little overlap.
    EXPECT_GT(cube->GetTransform().Position().x, 2.9f); // ahead of the pusher's face
}

TEST_F(PhysicsSync, MovePositionSweepsAKinematicBodyAndItsTransformFollows) {
    Rigidbody* mover = BodyBox("Mover", Vector3(0.0f));
    mover->SetIsKinematic(true);
    // Brings the body into the world first, so the move is a sweep from a known place.
    Steps(1);
    mover->MovePosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(mover->GetTransform().Position(), Vector3(0.0f)); // at the next step, not before
    Steps(1);
    EXPECT_EQ(mover->GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
    // The velocity comes from the move itself: 2 units in one step of 0.02 s is 100 a second.
    EXPECT_NEAR(mover->Velocity().y, 2.0f / 0.02f, 1e-2f);
}

// ---------------------------------------------------------------------------------------------

class PhysicsLayers : public PhysicsFixture {
protected:
    // The base set-up starts the engine, which resets the settings, so the layer pair is set after
    // it.
    void SetUp() override {
        PhysicsFixture::SetUp();
        IgnoreBlockPairs();
    }
    // Each engine starts with the default settings.
    static void IgnoreBlockPairs() {
        // Starts from new default settings, so the pair ignored here is the one difference from
        // them.
        auto settings = std::make_shared<PhysicsSettings>();
        settings->IgnoreLayerCollision(PhysicsSettings::kBlockLayer, PhysicsSettings::kCollectedBlockLayer);
        PhysicsSettings::SetCurrent(settings);
    }
    static constexpr int kFloorLayer = PhysicsSettings::kBlockLayer;
};

TEST_F(PhysicsLayers, LayersThatIgnoreEachOtherPassThrough) {
    struct Case {
        int CubeLayer;
        bool Rests;
    };
    // The same floor layer under all three cubes; the ignored pair is block against collected
    // block, so the third cube falls through.
    const Case cases[] = {{PhysicsSettings::kDefaultLayer, true},
                          {PhysicsSettings::kBlockLayer, true},
                          {PhysicsSettings::kCollectedBlockLayer, false}};
    std::vector<Rigidbody*> cubes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Floors 2 wide and 4 apart leave gaps, so a cube can't come to rest on its neighbour's
        // floor.
        const float x = 4.0f * static_cast<float>(i);
        StaticBox("Floor", {x, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f})->SetLayer(kFloorLayer);
        cubes.push_back(BodyBox("Cube", {x, 1.0f, 0.0f}));
        cubes.back()->GetGameObject().SetLayer(cases[i].CubeLayer);
    }
    // 1.2 s of free fall is about 7 units, so a cube that passes through is far below the limit of
    // -2.
    Steps(60);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float y = cubes[i]->GetTransform().Position().y;
        if (cases[i].Rests) EXPECT_NEAR(y, 0.5f, 0.02f) << "layer " << cases[i].CubeLayer;
        else EXPECT_LT(y, -2.0f) << "layer " << cases[i].CubeLayer;
    }
}

TEST_F(PhysicsLayers, ALayerChangeTakesEffectAtTheNextStep) {
    for (const bool floorChanges : {false, true}) {
        SCOPED_TRACE(floorChanges ? "the static floor changes layer" : "the body changes layer");
        Restart();
        // Restart brought back the default settings.
        IgnoreBlockPairs();
        GameObject* floor = StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f});
        floor->SetLayer(kFloorLayer);
        Rigidbody* cube = BodyBox("Cube", {0.0f, 0.5f, 0.0f});
        cube->GetGameObject().SetLayer(PhysicsSettings::kBlockLayer);
        // Lets the cube settle first, so that the change has to undo an existing contact and wake
        // a body at rest.
        Steps(120);
        ASSERT_NEAR(cube->GetTransform().Position().y, 0.5f, 0.02f);

        // Both sides are tried, because a static collider and a moving body each have to pass a
        // new layer on to the world.
        if (floorChanges) floor->SetLayer(PhysicsSettings::kCollectedBlockLayer);
        else cube->GetGameObject().SetLayer(PhysicsSettings::kCollectedBlockLayer);
        Steps(1);
        // Free fall from the first step on: gravity alone for one step.
        EXPECT_NEAR(cube->Velocity().y, -9.81f * 0.02f, 1e-3f);
        Steps(30);
        // 31 steps, 0.62 s, are a fall of about 1.9 units from 0.5.
        EXPECT_LT(cube->GetTransform().Position().y, -0.5f);
    }
}

TEST_F(PhysicsLayers, ANewMatrixTakesEffectAtTheNextStep) {
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f})->SetLayer(kFloorLayer);
    Rigidbody* cube = BodyBox("Cube", {0.0f, 0.5f, 0.0f});
    cube->GetGameObject().SetLayer(PhysicsSettings::kDefaultLayer);
    Steps(120);
    ASSERT_NEAR(cube->GetTransform().Position().y, 0.5f, 0.02f);

    auto settings = std::make_shared<PhysicsSettings>();
    settings->IgnoreLayerCollision(PhysicsSettings::kDefaultLayer, kFloorLayer);
    // Replaces the settings while the cube rests on the floor: the contact already made must end,
    // not just new ones be prevented.
    PhysicsSettings::SetCurrent(settings);
    Steps(30);
    EXPECT_LT(cube->GetTransform().Position().y, -0.5f);
}

// ---------------------------------------------------------------------------------------------

class PhysicsCapacity : public PhysicsFixture {
protected:
    // The tuning is shared by the whole process. Without this, tests that run later would get a
    // world with room for four objects.
    void TearDown() override {
        PhysicsFixture::TearDown();
        PhysicsWorld::SetTuning(_saved);
    }
    // Read when the fixture is constructed, before the test body changes the tuning.
    PhysicsTuning _saved = PhysicsWorld::Tuning();
};

TEST_F(PhysicsCapacity, ObjectsBeyondAFullBroadphaseStayOutWithOneError) {
    PhysicsTuning small = _saved;
    small.Broadphase = PhysicsTuning::BroadphaseKind::SweepAndPrune;
    small.SweepMaxObjects = 4; // three objects and the sweep's sentinel
    PhysicsWorld::SetTuning(small);
    // The world is built with the tuning of that moment, so it has to be made again after the
    // change.
    Restart();
    StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    std::vector<Rigidbody*> cubes;
    // The floor and the first two cubes take the three places; the last two find none.
    for (int i = 0; i < 4; ++i) cubes.push_back(BodyBox("Cube", {2.0f * static_cast<float>(i), 3.0f, 0.0f}));
    Steps(60);
    // Two cubes are refused over 60 steps, but the message comes once.
    EXPECT_EQ(Log().CountContaining(LogLevel::Error, "holds no more objects"), 1);
    EXPECT_NEAR(cubes[0]->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(cubes[1]->GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(cubes[2]->GetTransform().Position().y, 3.0f); // left out: not simulated
    EXPECT_EQ(cubes[3]->GetTransform().Position().y, 3.0f);

    // Room made, one of those waiting joins.
    Object::Destroy(&cubes[0]->GetGameObject());
    Steps(60);
    // Which of the two gets the free place is left open; the sum checks that exactly one did.
    const int landed = (cubes[2]->GetTransform().Position().y < 0.6f ? 1 : 0) + (cubes[3]->GetTransform().Position().y < 0.6f ? 1 : 0);
    EXPECT_EQ(landed, 1);
}
