#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "rx/CompositeDisposable.h"
#include "rx/ReactiveProperty.h"

namespace Engine {
class MeshRenderer;
}

namespace Corvane::Tessaroid::Core {

// One voxel of a target object, added to each voxel object when the object is created. The voxel is
// shown exactly while it is filled.
class VoxelCustom : public Engine::Behaviour {
public:
    Rx::ReactiveProperty<bool> Filled{false};

    // The renderer that holds the voxel's mesh, taken on creation.
    Engine::MeshRenderer* MeshFilter() const { return _meshFilter.Get(); }
    // World position now.
    Engine::Vector3 Pos() const;

    // Turns the voxel into a loose physics body thrown up and away from a point just above it.
    void DoFall();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::MeshRenderer> _meshFilter;
    // Kept across disabling on purpose: the voxel switches its own object off and must still hear
    // when it is filled.
    Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Corvane::Tessaroid::Core
