#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SerializedField.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

#include <optional>

namespace Engine {

struct BodyRecord;

// Puts its object under the control of the physics world: the step moves the object's transform
// with the body, and code that sets the transform moves the body. The body's shape is made of the
// colliders on this object and on children that have no Rigidbody of their own. The body is
// simulated while its object is active in the hierarchy, as checked at every physics step; while
// it is not, the body stays put at rest and touches nothing. A dynamic body that has come to rest
// freezes until something could move it (a body that touches or pushes it, code that moves it or
// changes its velocity, forces or properties); it counts as sleeping meanwhile.
//
// Drag follows the usual engine law, applied at every 0.02 s step: the velocity is multiplied by
// max(0, 1 - drag * step), the angular velocity likewise with the angular drag.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // A kinematic body is moved only by its transform (or MovePosition); it pushes dynamic bodies.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    // World-space velocity (m/s); zero while the body sleeps.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // World-space angular velocity (rad/s).
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push away from `center`: none beyond `radius`, otherwise force × (1 - d / radius) along the
    // direction from the center to the point of the body nearest it, applied at that point (so it
    // also spins the body), with d the distance from the center to that point.
    void AddExplosionForce(float force, const Vector3& center, float radius, ForceMode mode = ForceMode::Force);

    // Moves the body to `position` at the next step. A kinematic body sweeps there and pushes what
    // it meets on the way; a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("mass", &Rigidbody::_mass),          MakeField("drag", &Rigidbody::_drag),
                          MakeField("angularDrag", &Rigidbody::_angularDrag), MakeField("useGravity", &Rigidbody::_useGravity),
                          MakeField("isKinematic", &Rigidbody::_isKinematic), MakeField("constraints", &Rigidbody::_constraints)};
    }

private:
    friend class PhysicsSimulation;

    // What AddForce and its kin gathered for the next step, in the units the step applies.
    struct PendingForces {
        Vector3 Force{0.0f};          // N, over the step
        Vector3 Torque{0.0f};         // N·m, over the step
        Vector3 VelocityChange{0.0f}; // m/s
        Vector3 AngularImpulse{0.0f}; // N·m·s
        Vector3 AngularVelocityChange{0.0f};
        bool Any = false;
    };

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    // Mass, gravity, kinematic or constraints changed since the world last applied them.
    bool _propertiesChanged = true;
    bool _sleepRequested = false;
    PendingForces _pending;
    std::optional<Vector3> _movePosition;
    std::optional<Quaternion> _moveRotation;
    // The velocities of a body that is not in the world yet.
    Vector3 _velocity{0.0f};
    Vector3 _angularVelocity{0.0f};

    BodyRecord* _record = nullptr; // owned by the physics world; null outside one
};

} // namespace Engine
