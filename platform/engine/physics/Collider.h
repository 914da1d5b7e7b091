#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class Rigidbody;
struct ColliderRecord;

// Base of the shapes a scene object collides with or triggers. A collider belongs to the body of the
// nearest Rigidbody on its own object or above it (several colliders then form one compound body);
// with no Rigidbody above it, it is static. It takes part in the physics world while it is enabled
// and its object is active in the hierarchy, as checked at every physics step.
class Collider : public Component {
public:
    ~Collider() override;

    // The Rigidbody whose body this collider is part of; null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

protected:
    Collider();
    // Takes the collider out of the world, delivering the trigger exits it still owes. The most
    // derived destructor calls it first, so those callbacks see a complete collider.
    void LeaveWorld();
    void MarkGeometryChanged() { _geometryChanged = true; }

    bool _isTrigger = false;
    bool _enabled = true;

private:
    friend class PhysicsSimulation;

    // The collider's box in its object's local space, before the transform's scale.
    virtual void LocalBox(Vector3& center, Vector3& size) const = 0;

    ColliderRecord* _record = nullptr; // owned by the physics world; null outside one
    bool _geometryChanged = true;
};

} // namespace Engine
