#pragma once
// Engine-internal: what the physics world keeps for each Rigidbody and Collider it simulates.
#include "engine/Math.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class PhysicsSimulation;
class Rigidbody;
struct BodyRecord;

// How a Bullet collision object's user index tells the world what it is.
enum class BulletObjectKind : int { Body = 1, StaticCollider = 2 };

struct ColliderRecord {
    PhysicsSimulation* World = nullptr;
    Collider* Component = nullptr;
    int Slot = -1;         // index in the world's collider list
    uint32_t Sequence = 0; // order of registration: the stable key of trigger pairs
    // In the world: enabled on an active object, as of the last step.
    bool Live = false;
    bool Trigger = false;
    BodyRecord* Owner = nullptr; // the body this collider is part of; null: static
    // The box: relative to the owner's transform (position and rotation, no scale), else in world space.
    Vector3 Position{0.0f};
    Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 HalfExtents{0.0f};
    // A static solid collider is a collision object of its own.
    std::unique_ptr<btBoxShape> StaticShape;
    std::unique_ptr<btCollisionObject> StaticObject;
    int StaticLayer = 0;
};

// One solid box of a body's shape, in the body's frame.
struct SolidPart {
    ColliderRecord* Collider = nullptr;
    btTransform Local;
    btVector3 HalfExtents;
};

struct BodyRecord {
    PhysicsSimulation* World = nullptr;
    Rigidbody* Component = nullptr;
    int Slot = -1;
    std::unique_ptr<btRigidBody> Body; // made at the first step the object is active
    // The body's shape: one box, or a compound of boxes (empty for a body without solid colliders).
    std::unique_ptr<btCollisionShape> Shape;
    std::vector<std::unique_ptr<btBoxShape>> ChildShapes;
    // The boxes the shape was made of; a body whose solid colliders are all off keeps them (and its
    // shape) for when they come back, and is not Solid meanwhile.
    std::vector<SolidPart> Parts;
    bool Solid = false;
    std::vector<ColliderRecord*> Colliders; // solid and trigger colliders attached to the body
    // In Bullet's world; from the first step its object is active until the component goes.
    bool Added = false;
    // Simulated: added, and its object active. Otherwise parked: at rest, touching nothing.
    bool InWorld = false;
    bool Parked = false;
    bool ShapeChanged = true;
    bool Kinematic = false;
    // A kinematic body moved by MovePosition: its transform follows it after the step.
    bool MovedByCode = false;
    int Layer = 0;
    // Frozen axes, as factors Bullet multiplies motion with.
    btVector3 LinearFactor{1, 1, 1};
    btVector3 AngularFactor{1, 1, 1};
};

} // namespace Engine
