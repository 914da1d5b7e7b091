#include "engine/physics/PhysicsSimulation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float kMinimumMass = 1e-7f;
// Bullet rounds a box's corners by its margin, taken from inside the box: thin boxes need a thinner one.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinimumHalfExtent = 1e-4f;
// Compounds of more boxes than this find their colliding children through a tree.
constexpr int kCompoundTreeThreshold = 8;

std::unique_ptr<btBoxShape> MakeBox(const Vector3& halfExtents) {
    const Vector3 half = glm::max(halfExtents, Vector3(kMinimumHalfExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    const float thinnest = std::min({half.x, half.y, half.z});
    if (thinnest < 2.0f * kDefaultMargin) box->setMargin(0.5f * thinnest);
    return box;
}

bool IsIdentity(const btTransform& transform) {
    return transform.getOrigin() == btVector3(0, 0, 0) && transform.getBasis() == btMatrix3x3::getIdentity();
}

btVector3 FreeAxes(bool x, bool y, bool z) { return {x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f}; }

OrientedBox BoxAt(const btTransform& pose, const btVector3& halfExtents) {
    OrientedBox box;
    box.Center = FromBullet(pose.getOrigin());
    const btMatrix3x3& basis = pose.getBasis();
    for (int column = 0; column < 3; ++column) box.Axes[column] = FromBullet(basis.getColumn(column));
    box.HalfExtents = FromBullet(halfExtents);
    return box;
}

} // namespace

// Collects the solid colliders whose bounds in the broadphase meet a trigger's, and keeps those whose
// boxes really overlap it.
struct PhysicsSimulation::TriggerQuery final : btBroadphaseAabbCallback {
    TriggerTracker* Tracker = nullptr;
    ColliderRecord* Trigger = nullptr;
    OrientedBox Box;
    uint32_t CollidesWith = 0;

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        switch (static_cast<BulletObjectKind>(object->getUserIndex())) {
        case BulletObjectKind::Body: {
            const auto& body = *static_cast<const BodyRecord*>(object->getUserPointer());
            // A body does not trigger itself; one of an inactive object, or without solid colliders, nothing.
            if (&body == Trigger->Owner || !body.InWorld || !body.Solid) break;
            for (const SolidPart& part : body.Parts) Test(*part.Collider, object->getWorldTransform() * part.Local, part.HalfExtents);
            break;
        }
        case BulletObjectKind::StaticCollider: {
            auto& other = *static_cast<ColliderRecord*>(object->getUserPointer());
            // The static colliders of one object are one static body.
            if (!Trigger->Owner && &other.Component->GetGameObject() == &Trigger->Component->GetGameObject()) break;
            Test(other, object->getWorldTransform(), ToBullet(other.HalfExtents));
            break;
        }
        }
        return true;
    }

    void Test(ColliderRecord& other, const btTransform& pose, const btVector3& halfExtents) {
        if (!((CollidesWith >> other.Component->GetGameObject().Layer()) & 1u)) return;
        if (Box.Overlaps(BoxAt(pose, halfExtents))) Tracker->Add(*Trigger, other);
    }
};

PhysicsSimulation::PhysicsSimulation(const PhysicsTuning& tuning) : _bullet(tuning) {
    _bullet.SetPairFilter(&_filter);
    _bullet.Dynamics().setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

PhysicsSimulation::~PhysicsSimulation() {
    // Components that outlive the engine (in templates kept elsewhere) simply stop being simulated.
    for (auto& record : _bodies) {
        if (record->Added) _bullet.RemoveBody(*record->Body);
        record->Component->_record = nullptr;
    }
    for (auto& record : _colliders) {
        RemoveStatic(*record);
        record->Component->_record = nullptr;
    }
    _bullet.SetPairFilter(nullptr);
}

Vector3 PhysicsSimulation::Gravity() const { return FromBullet(_bullet.Dynamics().getGravity()); }

void PhysicsSimulation::SetGravity(const Vector3& gravity) {
    _bullet.Dynamics().setGravity(ToBullet(gravity));
    // Bullet passes the new value on to awake bodies only; sleeping ones would wake with the old one.
    for (auto& record : _bodies) {
        if (!record->Body || (record->Body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) continue;
        record->Body->setGravity(ToBullet(gravity));
        if (record->InWorld) _bullet.Wake(*record->Body);
    }
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsSimulation::Register(Rigidbody& rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    record->World = this;
    record->Component = &rigidbody;
    record->Slot = static_cast<int>(_bodies.size());
    rigidbody._record = record.get();
    _bodies.push_back(std::move(record));
    _topologyChanged = true;
}

void PhysicsSimulation::Unregister(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody._record;
    if (!record) return;
    rigidbody._record = nullptr;
    if (record->Added) RemoveFromWorld(*record);
    // Its colliders look for their new body (or become static) at the next step.
    std::vector<ColliderRecord*> colliders;
    colliders.swap(record->Colliders);
    for (ColliderRecord* collider : colliders) Retire(*collider);
    _topologyChanged = true;
    const int slot = record->Slot;
    std::swap(_bodies[static_cast<size_t>(slot)], _bodies.back());
    _bodies[static_cast<size_t>(slot)]->Slot = slot;
    _bodies.pop_back();
}

void PhysicsSimulation::Register(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->World = this;
    record->Component = &collider;
    record->Slot = static_cast<int>(_colliders.size());
    record->Sequence = _nextSequence++;
    collider._record = record.get();
    _colliders.push_back(std::move(record));
}

void PhysicsSimulation::Unregister(Collider& collider) {
    ColliderRecord* record = collider._record;
    if (!record) return;
    // The exits go out while the collider is still whole; their callbacks may read it.
    _triggers.Forget(*record);
    collider._record = nullptr;
    if (record->Live) Retire(*record);
    const int slot = record->Slot;
    std::swap(_colliders[static_cast<size_t>(slot)], _colliders.back());
    _colliders[static_cast<size_t>(slot)]->Slot = slot;
    _colliders.pop_back();
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsSimulation::Step(float seconds) {
    RefreshLayerMatrix();
    SyncColliders();
    SyncBodies(seconds);
    for (Transform* transform : _caughtUp) transform->SetHasChanged(false);
    _caughtUp.clear();
    _bullet.Step(seconds);
    WriteBack();
    FindTriggerOverlaps();
    ++_stepCount;
}

void PhysicsSimulation::RefreshLayerMatrix() {
    const PhysicsSettings& settings = PhysicsSettings::Current();
    if (settings.Revision() == _settingsRevision) return;
    const bool first = _settingsRevision == 0;
    _settingsRevision = settings.Revision();
    for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer)
        _filter.Masks[static_cast<size_t>(layer)] = settings.CollisionMask(layer);
    if (first) return;
    // Bullet filters a pair only when it appears: every object's pairs follow the new matrix, and
    // every body wakes to find out what it now rests on.
    for (auto& record : _bodies)
        if (record->InWorld) {
            _bullet.RepairPairs(*record->Body, false);
            if (!record->Kinematic) _bullet.Wake(*record->Body);
        }
    for (auto& record : _colliders)
        if (record->StaticObject) _bullet.RepairPairs(*record->StaticObject, false);
}

// ---------------------------------------------------------------------------------------------
// 1. Colliders

void PhysicsSimulation::SyncColliders() {
    const bool resolveAll = _topologyChanged;
    _topologyChanged = false;
    for (auto& owned : _colliders) {
        ColliderRecord& record = *owned;
        Collider& collider = *record.Component;
        GameObject& object = collider.GetGameObject();
        if (!collider.Enabled() || !object.ActiveInHierarchy()) {
            if (record.Live) Retire(record);
            continue;
        }
        Transform& transform = object.GetTransform();
        const bool trigger = collider.IsTrigger();
        // A changed transform may also mean a new parent, and with it a new body.
        bool moved = transform.HasChanged() || collider._geometryChanged;
        if (!record.Live || resolveAll || moved || trigger != record.Trigger) {
            // The nearest Rigidbody on the collider's object or above it owns the collider.
            Rigidbody* rigidbody = object.GetComponentInParent<Rigidbody>();
            BodyRecord* owner = rigidbody ? rigidbody->_record : nullptr;
            if (!record.Live || owner != record.Owner || trigger != record.Trigger) {
                if (record.Live) Retire(record);
                Join(record, owner, trigger);
                moved = true;
            }
        }
        if (record.StaticObject && object.Layer() != record.StaticLayer) ChangeStaticLayer(record, object.Layer());
        // A static solid collider that found the world full tries again.
        moved = moved || (!record.Trigger && !record.Owner && !record.StaticObject);
        if (!moved) continue;
        UpdateGeometry(record);
        collider._geometryChanged = false;
        if (transform.HasChanged()) _caughtUp.push_back(&transform);
    }
}

void PhysicsSimulation::Join(ColliderRecord& record, BodyRecord* owner, bool trigger) {
    record.Live = true;
    record.Trigger = trigger;
    record.Owner = owner;
    if (owner) {
        owner->Colliders.push_back(&record);
        if (!trigger) owner->ShapeChanged = true;
    }
    if (trigger) _liveTriggers.push_back(&record);
    // UpdateGeometry, which always follows, makes the collision object of a static solid collider.
}

void PhysicsSimulation::Retire(ColliderRecord& record) {
    if (record.Owner) {
        std::erase(record.Owner->Colliders, &record);
        if (!record.Trigger) record.Owner->ShapeChanged = true;
    }
    if (record.Trigger) std::erase(_liveTriggers, &record);
    // Bodies resting on a static collider that goes must notice it.
    if (record.StaticObject) WakeBodiesAround(*record.StaticObject);
    RemoveStatic(record);
    record.Live = false;
    record.Owner = nullptr;
    // Whatever it joins next, its box is measured again.
    record.HalfExtents = Vector3(0.0f);
}

void PhysicsSimulation::UpdateGeometry(ColliderRecord& record) {
    Collider& collider = *record.Component;
    Transform& transform = collider.GetTransform();
    Vector3 center, size;
    collider.LocalBox(center, size);
    const Vector3 scale = transform.LossyScale();
    const Vector3 halfExtents = glm::abs(size * scale) * 0.5f;
    Vector3 position;
    Quaternion rotation;
    if (record.Owner && &record.Owner->Component->GetTransform() == &transform) {
        position = center * scale;
        rotation = Math::Identity();
    } else {
        position = transform.TransformPoint(center);
        rotation = transform.Rotation();
        if (record.Owner) {
            const Transform& body = record.Owner->Component->GetTransform();
            const Quaternion toBody = glm::inverse(body.Rotation());
            position = toBody * (position - body.Position());
            rotation = toBody * rotation;
        }
    }
    const bool resized = halfExtents != record.HalfExtents;
    const bool changed = resized || position != record.Position || rotation != record.Rotation;
    record.Position = position;
    record.Rotation = rotation;
    record.HalfExtents = halfExtents;
    if (record.Trigger) return;
    if (record.Owner) {
        if (changed) record.Owner->ShapeChanged = true;
    } else if (changed || !record.StaticObject) {
        PlaceStatic(record, resized);
    }
}

void PhysicsSimulation::PlaceStatic(ColliderRecord& record, bool resized) {
    btDiscreteDynamicsWorld& dynamics = _bullet.Dynamics();
    if (record.StaticObject && resized) {
        WakeBodiesAround(*record.StaticObject);
        RemoveStatic(record);
    }
    const btTransform pose = ToBullet(record.Position, record.Rotation);
    if (record.StaticObject) {
        WakeBodiesAround(*record.StaticObject);
        record.StaticObject->setWorldTransform(pose);
        dynamics.updateSingleAabb(record.StaticObject.get());
    } else {
        if (!MakeRoom(*record.Component)) return;
        record.StaticShape = MakeBox(record.HalfExtents);
        record.StaticObject = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *record.StaticObject;
        object.setCollisionShape(record.StaticShape.get());
        object.setWorldTransform(pose);
        object.setUserIndex(static_cast<int>(BulletObjectKind::StaticCollider));
        object.setUserPointer(&record);
        record.StaticLayer = record.Component->GetGameObject().Layer();
        object.setUserIndex2(record.StaticLayer);
        _bullet.ConfigureStatic(object);
        dynamics.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // As Bullet does for its own static bodies: the step never updates their bounds.
        object.setActivationState(ISLAND_SLEEPING);
    }
    // Bodies resting on a moved collider must notice it.
    WakeBodiesAround(*record.StaticObject);
}

void PhysicsSimulation::RemoveStatic(ColliderRecord& record) {
    if (!record.StaticObject) return;
    _bullet.Dynamics().removeCollisionObject(record.StaticObject.get());
    record.StaticObject.reset();
    record.StaticShape.reset();
}

void PhysicsSimulation::ChangeStaticLayer(ColliderRecord& record, int layer) {
    const bool pairsDiffer = _filter.PairsDiffer(record.StaticLayer, layer);
    record.StaticLayer = layer;
    record.StaticObject->setUserIndex2(layer);
    if (!pairsDiffer) return;
    WakeBodiesAround(*record.StaticObject);
    _bullet.RepairPairs(*record.StaticObject, false);
}

void PhysicsSimulation::WakeBodiesAround(const btCollisionObject& object) {
    struct Waker final : btBroadphaseAabbCallback {
        BulletWorld* Bullet = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other->getUserIndex() != static_cast<int>(BulletObjectKind::Body)) return true;
            const auto& record = *static_cast<const BodyRecord*>(other->getUserPointer());
            if (record.InWorld && !record.Kinematic) Bullet->WakeUnsupported(*record.Body);
            return true;
        }
    } waker;
    waker.Bullet = &_bullet;
    // Where the object is now, and where the broadphase last saw it (before a move or a new shape).
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        min.setMin(proxy->m_aabbMin);
        max.setMax(proxy->m_aabbMax);
    }
    _bullet.Broadphase().aabbTest(min, max, waker);
}

// ---------------------------------------------------------------------------------------------
// 2. Bodies

void PhysicsSimulation::SyncBodies(float seconds) {
    for (auto& owned : _bodies) {
        BodyRecord& record = *owned;
        Rigidbody& rigidbody = *record.Component;
        GameObject& object = rigidbody.GetGameObject();
        if (!object.ActiveInHierarchy()) {
            if (record.InWorld) Park(record);
            continue;
        }
        Transform& transform = object.GetTransform();
        const bool created = !record.Body;
        if (created) CreateBody(record);
        btRigidBody& body = *record.Body;
        if (transform.HasChanged() || created) {
            const btTransform pose = ToBullet(transform.Position(), transform.Rotation());
            // What rests on a body that code moves away must notice it.
            if (record.InWorld && record.Solid && !SamePose(body.getWorldTransform(), pose)) WakeBodiesAround(body);
            body.setCenterOfMassTransform(pose);
            if (!record.Kinematic) _bullet.Wake(body);
            _caughtUp.push_back(&transform);
        }
        const bool entered = !record.InWorld;
        if (!record.Added) {
            if (record.ShapeChanged) RebuildShape(record);
            ApplyProperties(record);
            record.Layer = object.Layer();
            AddToWorld(record);
        } else {
            UpdateInPlace(record, object.Layer());
        }
        if (rigidbody._movePosition || rigidbody._moveRotation) {
            const btTransform& current = body.getWorldTransform();
            const Vector3 position = rigidbody._movePosition.value_or(FromBullet(current.getOrigin()));
            const Quaternion rotation = rigidbody._moveRotation.value_or(FromBullet(current.getRotation()));
            rigidbody._movePosition.reset();
            rigidbody._moveRotation.reset();
            body.setCenterOfMassTransform(ToBullet(position, rotation));
            if (!record.Kinematic) _bullet.Wake(body);
            record.MovedByCode = true;
        }
        // A kinematic body entering the world starts where it is, not swept from where it left.
        if (entered && record.Kinematic) body.setInterpolationWorldTransform(body.getWorldTransform());
        if (record.Kinematic) {
            rigidbody._pending = {};
            rigidbody._sleepRequested = false;
            continue;
        }
        ApplyForcesAndDrag(record, seconds);
    }
}

// Layers, shape, kind and properties change with the body where it is: it never leaves the world
// for them (nor for a pause of its object), so Bullet's lists and the broadphase keep their order
// and the contacts that still hold keep their points.
void PhysicsSimulation::UpdateInPlace(BodyRecord& record, int layer) {
    Rigidbody& rigidbody = *record.Component;
    btRigidBody& body = *record.Body;
    const int contactsBefore = ContactLayer(record);
    const bool solidBefore = record.Solid;
    const bool returning = record.Parked;
    if (returning) Unpark(record);
    const bool kinematicFlips = rigidbody._isKinematic != record.Kinematic;
    bool newShape = false;
    // What touched the body may have lost it, or now be inside it.
    bool wokeAround = false;
    auto wakeAround = [&] {
        if (wokeAround || returning || !solidBefore) return;
        WakeBodiesAround(body);
        wokeAround = true;
    };
    if (record.ShapeChanged || kinematicFlips || rigidbody._propertiesChanged) {
        const ShapeChange shape = record.ShapeChanged ? RebuildShape(record) : ShapeChange::None;
        newShape = shape == ShapeChange::New;
        // Boxes that grew, shrank or went may no longer hold what rested on them. Boxes that only
        // moved (a bucket turning its walls) wake what they run into, as moving bodies do.
        if (newShape || solidBefore != record.Solid) wakeAround();
        if (shape != ShapeChange::None || kinematicFlips || rigidbody._propertiesChanged) ApplyProperties(record);
        if (kinematicFlips) body.forceActivationState(record.Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        if (!record.Kinematic) _bullet.Wake(body);
    }
    record.Layer = layer;
    const int contactsAfter = ContactLayer(record);
    // The broadphase pairs a body with static and kinematic objects only while it is dynamic.
    const bool repair = newShape || kinematicFlips || _filter.PairsDiffer(contactsBefore, contactsAfter);
    if (!repair) return;
    wakeAround();
    body.setUserIndex2(contactsAfter);
    _bullet.RepairPairs(body, newShape);
    if (!record.Kinematic) _bullet.Wake(body);
}

int PhysicsSimulation::ContactLayer(const BodyRecord& record) { return record.InWorld && record.Solid ? record.Layer : -1; }

bool PhysicsSimulation::SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

void PhysicsSimulation::CreateBody(BodyRecord& record) {
    Rigidbody& rigidbody = *record.Component;
    RebuildShape(record);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record.Shape.get(), btVector3(1, 1, 1));
    // Drag is ours (see ApplyForcesAndDrag); Bullet's damping follows another law.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    record.Body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *record.Body;
    _bullet.ConfigureBody(body);
    body.setUserIndex(static_cast<int>(BulletObjectKind::Body));
    body.setUserPointer(&record);
    ApplyProperties(record);
    body.setLinearVelocity(ToBullet(rigidbody._velocity) * record.LinearFactor);
    body.setAngularVelocity(ToBullet(rigidbody._angularVelocity) * record.AngularFactor);
}

PhysicsSimulation::ShapeChange PhysicsSimulation::RebuildShape(BodyRecord& record) {
    record.ShapeChanged = false;
    _parts.clear();
    for (ColliderRecord* collider : record.Colliders)
        if (!collider->Trigger) _parts.push_back({collider, ToBullet(collider->Position, collider->Rotation), ToBullet(collider->HalfExtents)});
    // A body whose solid colliders are all off (a delivered cube) keeps its shape for when they come
    // back; meanwhile it touches nothing.
    if (record.Shape && _parts.empty()) {
        const bool solidBefore = record.Solid;
        record.Solid = false;
        return solidBefore ? ShapeChange::InPlace : ShapeChange::None;
    }
    std::sort(_parts.begin(), _parts.end(), [](const SolidPart& a, const SolidPart& b) { return a.Collider->Sequence < b.Collider->Sequence; });
    // A pooled object that comes back as it left keeps its shape.
    auto same = [](const SolidPart& a, const SolidPart& b) {
        return a.Collider == b.Collider && a.HalfExtents == b.HalfExtents && a.Local.getOrigin() == b.Local.getOrigin() &&
               a.Local.getBasis() == b.Local.getBasis();
    };
    if (record.Shape && std::equal(_parts.begin(), _parts.end(), record.Parts.begin(), record.Parts.end(), same)) {
        const bool solidBefore = record.Solid;
        record.Solid = true;
        return solidBefore ? ShapeChange::None : ShapeChange::InPlace;
    }
    // The same boxes placed otherwise in the body (a bucket that turns its walls): the compound moves them.
    auto sameBox = [](const SolidPart& a, const SolidPart& b) { return a.Collider == b.Collider && a.HalfExtents == b.HalfExtents; };
    if (!record.ChildShapes.empty() && std::equal(_parts.begin(), _parts.end(), record.Parts.begin(), record.Parts.end(), sameBox)) {
        auto& compound = static_cast<btCompoundShape&>(*record.Shape);
        for (size_t i = 0; i < _parts.size(); ++i) compound.updateChildTransform(static_cast<int>(i), _parts[i].Local, i + 1 == _parts.size());
        record.Parts.swap(_parts);
        record.Solid = true;
        return ShapeChange::InPlace;
    }
    record.Parts.swap(_parts);
    record.Solid = !record.Parts.empty();
    // The old shapes go once the body holds the new one, whose pairs are then made anew.
    std::unique_ptr<btCollisionShape> oldShape = std::move(record.Shape);
    std::vector<std::unique_ptr<btBoxShape>> oldChildren = std::move(record.ChildShapes);
    record.ChildShapes.clear();
    if (record.Parts.size() == 1 && IsIdentity(record.Parts[0].Local)) {
        record.Shape = MakeBox(FromBullet(record.Parts[0].HalfExtents));
    } else {
        const int count = static_cast<int>(record.Parts.size());
        auto compound = std::make_unique<btCompoundShape>(count > kCompoundTreeThreshold, count);
        for (const SolidPart& part : record.Parts) {
            record.ChildShapes.push_back(MakeBox(FromBullet(part.HalfExtents)));
            compound->addChildShape(part.Local, record.ChildShapes.back().get());
        }
        record.Shape = std::move(compound);
    }
    if (record.Body) record.Body->setCollisionShape(record.Shape.get());
    ++_shapesMade;
    return ShapeChange::New;
}

void PhysicsSimulation::ApplyProperties(BodyRecord& record) {
    Rigidbody& rigidbody = *record.Component;
    btRigidBody& body = *record.Body;
    // Its mass back first: what follows is computed from the body's own values.
    _bullet.Thaw(body);
    rigidbody._propertiesChanged = false;
    record.Kinematic = rigidbody._isKinematic;
    const int flags = body.getCollisionFlags();
    if (record.Kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        const float mass = std::max(rigidbody._mass, kMinimumMass);
        // A body without solid colliders turns like a unit cube.
        btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f);
        if (record.Solid) record.Shape->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    const int bodyFlags = body.getFlags();
    body.setFlags(rigidbody._useGravity ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    // Adding the body sets the world's gravity again; a body changed in place needs it now.
    if (!record.Kinematic) body.setGravity(rigidbody._useGravity ? _bullet.Dynamics().getGravity() : btVector3(0, 0, 0));
    const RigidbodyConstraints frozen = rigidbody._constraints;
    record.LinearFactor = FreeAxes(HasAll(frozen, RigidbodyConstraints::FreezePositionX), HasAll(frozen, RigidbodyConstraints::FreezePositionY),
                                   HasAll(frozen, RigidbodyConstraints::FreezePositionZ));
    record.AngularFactor = FreeAxes(HasAll(frozen, RigidbodyConstraints::FreezeRotationX), HasAll(frozen, RigidbodyConstraints::FreezeRotationY),
                                    HasAll(frozen, RigidbodyConstraints::FreezeRotationZ));
    body.setLinearFactor(record.LinearFactor);
    body.setAngularFactor(record.AngularFactor);
}

bool PhysicsSimulation::MakeRoom(const Component& component) {
    if (_bullet.HasRoom()) return true;
    if (!_reportedFull)
        Debug::LogError("Physics: the world holds no more objects (PhysicsTuning::SweepMaxObjects); '" + component.Name() +
                            "' and any further ones stay out of it.",
                        &component);
    _reportedFull = true;
    return false;
}

void PhysicsSimulation::AddToWorld(BodyRecord& record) {
    if (!MakeRoom(*record.Component)) return;
    btRigidBody& body = *record.Body;
    record.InWorld = true;
    record.Added = true;
    body.setUserIndex2(ContactLayer(record));
    _bullet.AddBody(body);
    if (record.Kinematic) {
        // Bullet puts bodies without mass to sleep when they are added; a kinematic one must move.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
}

void PhysicsSimulation::RemoveFromWorld(BodyRecord& record) {
    if (record.InWorld && record.Solid) WakeBodiesAround(*record.Body);
    _bullet.RemoveBody(*record.Body);
    record.Added = false;
    record.InWorld = false;
    record.Parked = false;
}

// The object went inactive: its body stays in the world, at rest and touching nothing, until the
// object comes back (a pooled cube at its next use).
void PhysicsSimulation::Park(BodyRecord& record) {
    btRigidBody& body = *record.Body;
    if (record.Solid) WakeBodiesAround(body);
    _bullet.Thaw(body);
    record.InWorld = false;
    record.Parked = true;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    body.forceActivationState(DISABLE_SIMULATION);
    body.setUserIndex2(ContactLayer(record));
    _bullet.RepairPairs(body, false);
    Rigidbody& rigidbody = *record.Component;
    rigidbody._pending = {};
    rigidbody._movePosition.reset();
    rigidbody._moveRotation.reset();
    record.MovedByCode = false;
}

// Its pairs come back with its layer, in UpdateInPlace.
void PhysicsSimulation::Unpark(BodyRecord& record) {
    btRigidBody& body = *record.Body;
    record.Parked = false;
    record.InWorld = true;
    body.forceActivationState(record.Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    if (!record.Kinematic) body.activate(true);
}

void PhysicsSimulation::WakeBody(BodyRecord& record) {
    if (record.InWorld) _bullet.Wake(*record.Body);
}

void PhysicsSimulation::ApplyForcesAndDrag(BodyRecord& record, float seconds) {
    Rigidbody& rigidbody = *record.Component;
    btRigidBody& body = *record.Body;
    if (rigidbody._sleepRequested) {
        rigidbody._sleepRequested = false;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setActivationState(ISLAND_SLEEPING);
    }
    if (rigidbody._pending.Any) {
        _bullet.Wake(body);
        const Rigidbody::PendingForces& pending = rigidbody._pending;
        body.applyCentralForce(ToBullet(pending.Force));
        body.applyTorque(ToBullet(pending.Torque));
        body.setLinearVelocity(body.getLinearVelocity() + ToBullet(pending.VelocityChange) * record.LinearFactor);
        body.applyTorqueImpulse(ToBullet(pending.AngularImpulse));
        body.setAngularVelocity(body.getAngularVelocity() + ToBullet(pending.AngularVelocityChange) * record.AngularFactor);
        rigidbody._pending = {};
    }
    if (!body.isActive()) return;
    const float linearKeep = std::max(0.0f, 1.0f - rigidbody._drag * seconds);
    const float angularKeep = std::max(0.0f, 1.0f - rigidbody._angularDrag * seconds);
    body.setLinearVelocity(body.getLinearVelocity() * (record.LinearFactor * linearKeep));
    body.setAngularVelocity(body.getAngularVelocity() * (record.AngularFactor * angularKeep));
}

// ---------------------------------------------------------------------------------------------
// 4. Transforms follow the bodies

void PhysicsSimulation::WriteBack() {
    for (auto& owned : _bodies) {
        BodyRecord& record = *owned;
        if (!record.InWorld) continue;
        btRigidBody& body = *record.Body;
        if (record.Kinematic) {
            if (!record.MovedByCode) continue;
        } else if (!body.isActive()) {
            continue;
        }
        record.MovedByCode = false;
        const btTransform& pose = body.getWorldTransform();
        // Bullet scales torques by the angular factor, not the turn they cause: through the world
        // inverse inertia a frozen axis still picks up rounding (1e-9 rad/s), which is cleared here.
        // A body that may not turn at all keeps its transform's rotation bit for bit.
        const bool rotationFrozen = record.AngularFactor.isZero();
        if (record.Component->_constraints != RigidbodyConstraints::None) {
            body.setLinearVelocity(body.getLinearVelocity() * record.LinearFactor);
            body.setAngularVelocity(body.getAngularVelocity() * record.AngularFactor);
        }
        Transform& transform = record.Component->GetTransform();
        if (rotationFrozen && !record.Kinematic) transform.SetPosition(FromBullet(pose.getOrigin()));
        else transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // These changes are the body's own, not code's: the colliders' boxes relative to it are unchanged.
        transform.SetHasChanged(false);
        for (ColliderRecord* collider : record.Colliders) collider->Component->GetTransform().SetHasChanged(false);
    }
}

// ---------------------------------------------------------------------------------------------
// 5. Triggers

OrientedBox PhysicsSimulation::WorldBox(const ColliderRecord& trigger) const {
    btTransform pose = ToBullet(trigger.Position, trigger.Rotation);
    if (trigger.Owner) pose = trigger.Owner->Body->getWorldTransform() * pose;
    return BoxAt(pose, ToBullet(trigger.HalfExtents));
}

void PhysicsSimulation::FindTriggerOverlaps() {
    _triggers.BeginStep();
    const PhysicsSettings& settings = PhysicsSettings::Current();
    TriggerQuery query;
    query.Tracker = &_triggers;
    for (ColliderRecord* trigger : _liveTriggers) {
        query.Trigger = trigger;
        query.Box = WorldBox(*trigger);
        query.CollidesWith = settings.CollisionMask(trigger->Component->GetGameObject().Layer());
        Vector3 min, max;
        query.Box.Bounds(min, max);
        _bullet.Broadphase().aabbTest(ToBullet(min), ToBullet(max), query);
    }
    _triggers.EndStep();
}

// ---------------------------------------------------------------------------------------------
// Queries

PhysicsFigures PhysicsSimulation::Figures() const {
    PhysicsFigures figures = _bullet.Figures();
    figures.ShapesMade = _shapesMade;
    return figures;
}

std::optional<Vector3> PhysicsSimulation::NearestPoint(const Rigidbody& rigidbody, const Vector3& point) {
    std::optional<Vector3> nearest;
    float nearestDistance = 0.0f;
    CollectNearest(rigidbody.GetGameObject(), rigidbody, point, nearest, nearestDistance);
    return nearest;
}

void PhysicsSimulation::CollectNearest(const GameObject& object, const Rigidbody& owner, const Vector3& point,
                                       std::optional<Vector3>& nearest, float& nearestDistance) {
    if (!object.ActiveInHierarchy()) return;
    // A child with a Rigidbody of its own is another body.
    if (Rigidbody* rigidbody = object.GetComponent<Rigidbody>(); rigidbody && rigidbody != &owner) return;
    const Transform& transform = object.GetTransform();
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (!collider || !collider->Enabled() || collider->IsTrigger()) continue;
        Vector3 center, size;
        collider->LocalBox(center, size);
        const OrientedBox box = OrientedBox::FromPose(transform.TransformPoint(center), transform.Rotation(),
                                                      glm::abs(size * transform.LossyScale()) * 0.5f);
        const Vector3 candidate = box.ClosestPoint(point);
        const float distance = glm::length(candidate - point);
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    for (int i = 0; i < transform.ChildCount(); ++i)
        CollectNearest(transform.GetChild(i).GetGameObject(), owner, point, nearest, nearestDistance);
}

} // namespace Engine
