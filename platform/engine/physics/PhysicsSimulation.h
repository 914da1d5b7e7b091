#pragma once
// Engine-internal: the Bullet side of the physics world and its bookkeeping of components.
#include "engine/Math.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/LayerPairFilter.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/TriggerTracker.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;

// One step, in this order:
//  1. colliders: which are in the world (enabled, object active), which body each belongs to, and
//     the boxes of those whose transform changed;
//  2. bodies: parked while their object is inactive, shapes, layers and properties changed in place,
//     bodies of transforms moved by code placed there, then forces and drag;
//  3. the Bullet step, in which bodies at rest freeze and thaw (see RestingBodies);
//  4. each moving dynamic body's pose written to its transform;
//  5. trigger overlaps, compared with the last step's, and their callbacks.
// Every list has an order that depends only on what the game did (registration order, with removal
// moving the last entry into the hole), so a seeded run adds and steps bodies the same way every time.
class PhysicsSimulation {
public:
    explicit PhysicsSimulation(const PhysicsTuning& tuning);
    ~PhysicsSimulation();
    PhysicsSimulation(const PhysicsSimulation&) = delete;
    PhysicsSimulation& operator=(const PhysicsSimulation&) = delete;

    void Register(Rigidbody& rigidbody);
    void Unregister(Rigidbody& rigidbody);
    void Register(Collider& collider);
    void Unregister(Collider& collider);

    void Step(float seconds);
    int StepCount() const { return _stepCount; }
    // Code moved the body or changed its velocity: a frozen body thaws, a sleeping one wakes.
    void WakeBody(BodyRecord& record);
    PhysicsFigures Figures() const;
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);

    // The point of the body's solid colliders nearest to `point`; empty when it has none.
    static std::optional<Vector3> NearestPoint(const Rigidbody& rigidbody, const Vector3& point);

private:
    struct TriggerQuery;

    void RefreshLayerMatrix();
    void SyncColliders();
    void Join(ColliderRecord& record, BodyRecord* owner, bool trigger);
    void Retire(ColliderRecord& record);
    void UpdateGeometry(ColliderRecord& record);
    void PlaceStatic(ColliderRecord& record, bool resized);
    void RemoveStatic(ColliderRecord& record);
    void ChangeStaticLayer(ColliderRecord& record, int layer);
    // Wakes the bodies whose bounds meet the object's, where it is and where the broadphase last saw it.
    void WakeBodiesAround(const btCollisionObject& object);

    void SyncBodies(float seconds);
    void CreateBody(BodyRecord& record);
    void UpdateInPlace(BodyRecord& record, int layer);
    enum class ShapeChange { None, InPlace, New };
    // New: the body holds a new shape object, whose pairs must be made anew.
    ShapeChange RebuildShape(BodyRecord& record);
    void ApplyProperties(BodyRecord& record);
    // False, and an error logged once, when the broadphase is full.
    bool MakeRoom(const Component& component);
    void AddToWorld(BodyRecord& record);
    void RemoveFromWorld(BodyRecord& record);
    void Park(BodyRecord& record);
    void Unpark(BodyRecord& record);
    void ApplyForcesAndDrag(BodyRecord& record, float seconds);
    // The layer Bullet's pair filter sees: -1 while the body touches nothing.
    static int ContactLayer(const BodyRecord& record);
    static bool SamePose(const btTransform& a, const btTransform& b);

    void WriteBack();
    static void CollectNearest(const GameObject& object, const Rigidbody& owner, const Vector3& point,
                               std::optional<Vector3>& nearest, float& nearestDistance);
    void FindTriggerOverlaps();
    OrientedBox WorldBox(const ColliderRecord& trigger) const;

    BulletWorld _bullet;
    LayerPairFilter _filter;
    TriggerTracker _triggers;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<ColliderRecord*> _liveTriggers;
    std::vector<SolidPart> _parts; // scratch of RebuildShape
    // Transforms whose changes this step has taken in; cleared once every reader has seen them.
    std::vector<Transform*> _caughtUp;
    // A Rigidbody came or went: every collider looks again for the body it belongs to.
    bool _topologyChanged = false;
    uint32_t _nextSequence = 1;
    uint64_t _settingsRevision = 0;
    int _stepCount = 0;
    int64_t _shapesMade = 0;
    bool _reportedFull = false;
};

} // namespace Engine
