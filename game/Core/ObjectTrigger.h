#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class BoxCollider;
}

namespace Corvane::Tessaroid::Core {

class ObjectFromVoxels;

// The delivery volume of a target object. Cubes detect it and ask its object for a voxel; once the
// object is full the volume switches itself off so nothing more can be delivered.
class ObjectTrigger : public Engine::Behaviour {
public:
    // The target object: on this scene object or the nearest ancestor that has one.
    Core::ObjectFromVoxels* ObjectFromVoxels() const { return _objectFromVoxels.Get(); }
    Engine::BoxCollider* Collider() const { return _col.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::BoxCollider> _col;
    Engine::Ref<Core::ObjectFromVoxels> _objectFromVoxels;
    Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Corvane::Tessaroid::Core
