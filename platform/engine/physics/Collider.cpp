#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/physics/PhysicsSimulation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

// The object is not attached yet; the world looks at it from the next step on.
Collider::Collider() {
    if (Runtime::HasCurrent()) PhysicsWorld::Current().Simulation().Register(*this);
}

Collider::~Collider() { LeaveWorld(); }

void Collider::LeaveWorld() {
    if (_record) _record->World->Unregister(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

} // namespace Engine
