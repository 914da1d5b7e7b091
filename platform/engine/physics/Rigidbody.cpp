/*
 * Keeps a body's settings and requests on the component and changes Bullet's state directly only
 * for a body that is in the world. Property setters store the value and raise one shared changed
 * flag; forces, torques and moves wait in fields, so none of them touch Bullet at the call.
 * Velocities, Sleep and WakeUp act at once on a live body and otherwise use the component's own
 * fields. Point forces and explosions break down into AddForce and AddTorque.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {
namespace {

// The body in the world, if it is in one.
btRigidBody* LiveBody(BodyRecord* record) { return record && record->InWorld ? record->Body.get() : nullptr; }

} // namespace

// The object is not attached yet; the world looks at it from the next step on.
Rigidbody::Rigidbody() {
    // Current throws without a running engine, so such a body is left unregistered.
    if (Runtime::HasCurrent()) PhysicsWorld::Current().Simulation().Register(*this);
}

Rigidbody::~Rigidbody() {
    if (_record) _record->World->Unregister(*this);
}

// Setting a value it already has costs nothing: game code may set these at every step.
void Rigidbody::SetMass(float mass) {
    // The flag is only ever raised here: going from 1 to 2 and back to 1 still leaves it set.
    _propertiesChanged = _propertiesChanged || mass != _mass;
    _mass = mass;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _propertiesChanged = _propertiesChanged || useGravity != _useGravity;
    _useGravity = useGravity;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    _propertiesChanged = _propertiesChanged || kinematic != _isKinematic;
    _isKinematic = kinematic;
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _propertiesChanged = _propertiesChanged || constraints != _constraints;
    _constraints = constraints;
}

Vector3 Rigidbody::Velocity() const {
    // A sleeping or frozen body reports zero.
    if (btRigidBody* body = LiveBody(_record)) return body->isActive() ? FromBullet(body->getLinearVelocity()) : Vector3(0.0f);
    return _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (btRigidBody* body = LiveBody(_record)) {
        _record->World->WakeBody(*_record);
        // The factor works per axis: (1, 0, 1) turns a velocity of (2, 3, 4) into (2, 0, 4).
        body->setLinearVelocity(ToBullet(velocity) * _record->LinearFactor);
    } else {
        _velocity = velocity;
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (btRigidBody* body = LiveBody(_record)) return body->isActive() ? FromBullet(body->getAngularVelocity()) : Vector3(0.0f);
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (btRigidBody* body = LiveBody(_record)) {
        _record->World->WakeBody(*_record);
        body->setAngularVelocity(ToBullet(angularVelocity) * _record->AngularFactor);
    } else {
        _angularVelocity = angularVelocity;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: _pending.Force += force; break;
    case ForceMode::Acceleration: _pending.Force += force * _mass; break;
    // An impulse of 6 on a mass of 2 adds 3 m/s; the floor on the mass avoids a division by zero.
    case ForceMode::Impulse: _pending.VelocityChange += force / std::max(_mass, 1e-7f); break;
    case ForceMode::VelocityChange: _pending.VelocityChange += force; break;
    }
    _pending.Any = true;
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: _pending.Torque += torque; break;
    // Goes straight to angular velocity, without inertia: 10 rad/s² over a 0.02 s step adds 0.2
    // rad/s.
    case ForceMode::Acceleration: _pending.AngularVelocityChange += torque * Time::kFixedDeltaTime; break;
    case ForceMode::Impulse: _pending.AngularImpulse += torque; break;
    case ForceMode::VelocityChange: _pending.AngularVelocityChange += torque; break;
    }
    _pending.Any = true;
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    const btRigidBody* body = _record ? _record->Body.get() : nullptr;
    const Vector3 centerOfMass = body ? FromBullet(body->getWorldTransform().getOrigin()) : GetTransform().Position();
    // The turning part of the same push, as a torque (or an angular impulse) about the centre of mass.
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const Vector3 arm = position - centerOfMass;
    // The massless modes are scaled by mass to become a real force or impulse. A velocity change
    // of (0, 3, 0) at arm (1, 0, 0) with mass 2 gives an angular impulse of (0, 0, 6).
    const Vector3 moment = glm::cross(arm, massless ? force * _mass : force);
    const bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    AddTorque(moment, instant ? ForceMode::Impulse : ForceMode::Force);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, ForceMode mode) {
    if (radius <= 0.0f) return;
    const Vector3 position = GetTransform().Position();
    // Without a nearest point, the object's own position stands in.
    const Vector3 point = PhysicsSimulation::NearestPoint(*this, center).value_or(position);
    const float distance = glm::length(point - center);
    if (distance > radius) return;
    Vector3 direction = point - center;
    // The centre lies inside the body: push from the centre towards the body's origin, or up.
    if (glm::length(direction) < 1e-6f) direction = position - center;
    direction = glm::length(direction) < 1e-6f ? Vector3(0.0f, 1.0f, 0.0f) : glm::normalize(direction);
    // Strength falls off linearly: force 100 at distance 2 of radius 5 pushes with 60, and at the
    // radius itself with 0.
    AddForceAtPosition(direction * (force * (1.0f - distance / radius)), point, mode);
}

// Only the latest target is kept; a second call replaces the first.
void Rigidbody::MovePosition(const Vector3& position) { _movePosition = position; }

void Rigidbody::MoveRotation(const Quaternion& rotation) { _moveRotation = glm::normalize(rotation); }

void Rigidbody::Sleep() {
    _sleepRequested = true;
    // Drops the forces and torques gathered so far, so that they cannot move the body after it was
    // put to rest.
    _pending = {};
    if (btRigidBody* body = LiveBody(_record); body && !_record->Kinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    _sleepRequested = false;
    if (LiveBody(_record)) _record->World->WakeBody(*_record);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = LiveBody(_record);
    // Outside the world, the stored request answers instead.
    return body ? !body->isActive() : _sleepRequested;
}

} // namespace Engine
