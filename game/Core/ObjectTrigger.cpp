/*
 * Makes a box collider the delivery volume of the target object at or above it, and switches the
 * volume off when that object reports it is full.
 */
#include "game/Core/ObjectTrigger.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/Core/DeliveryArea.h"
#include "game/Core/ObjectFromVoxels.h"

namespace Corvane::Tessaroid::Core {

// Finds the target before OnEnable, which subscribes to it and does nothing without one.
void ObjectTrigger::Awake() {
    _col = Engine::Ref<Engine::BoxCollider>(GetComponent<Engine::BoxCollider>());
    if (_col && !_col->IsTrigger()) _col->SetIsTrigger(true);
    _objectFromVoxels = Engine::Ref<Core::ObjectFromVoxels>(GetComponentInParent<Core::ObjectFromVoxels>());
    if (_objectFromVoxels && !_objectFromVoxels->FinishedAtStart()) GetGameObject().AddComponent<DeliveryArea>();
}

void ObjectTrigger::OnEnable() {
    if (!_objectFromVoxels) return;
    _lifetimeDisposables.Add(_objectFromVoxels->FullFilled.Subscribe([this] { GetGameObject().SetActive(false); }));
}

void ObjectTrigger::OnDisable() { _lifetimeDisposables.Clear(); }

} // namespace Corvane::Tessaroid::Core
