#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class InstancedMeshRenderer;
}

namespace Corvane::Tessaroid::Core {

class ObjectFromVoxels;

// Shows the part of a target object still to be built as a faint ghost of its voxels, from the
// start of the round, so the player sees the model to build. Each unfilled voxel is one instance of
// the voxel mesh in its own colour, see-through; a filled voxel leaves the ghost, and the ghost is
// gone when the object is complete. Added by the target object itself.
class VoxelGhost : public Engine::Behaviour {
public:
    // Opacity of a ghost voxel.
    static constexpr float kAlpha = 0.22f;
    // Ghost voxels are drawn a little smaller, so neighbours read as separate blocks.
    static constexpr float kScale = 0.92f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Rebuild();

    Engine::Ref<ObjectFromVoxels> _object;
    Engine::Ref<Engine::InstancedMeshRenderer> _renderer;
    Rx::CompositeDisposable _lifetimeDisposables;
};

} // namespace Corvane::Tessaroid::Core
