/*
 * Draws the unfilled voxels of the ObjectFromVoxels on the same object as shrunken, see-through
 * instances of their shared mesh. Start subscribes to the object's count of unfilled voxels, and
 * each change of that count clears the instances and builds them anew. The subscriptions stay in
 * the bag until OnDestroy.
 */
#include "game/Core/VoxelGhost.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/rendering/InstancedMeshRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "game/Core/ObjectFromVoxels.h"
#include "game/Core/VoxelCustom.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Corvane::Tessaroid::Core {

void VoxelGhost::Start() {
    _object = Engine::Ref<ObjectFromVoxels>(GetComponent<ObjectFromVoxels>());
    // An object finished at the start gets no renderer and no subscriptions, so no ghost is ever
    // built for it.
    if (!_object || _object->FinishedAtStart()) return;
    _renderer = Engine::Ref<Engine::InstancedMeshRenderer>(GetGameObject().AddComponent<Engine::InstancedMeshRenderer>());
    // Every delivery lowers the count by one: the ghost follows it. Subscribing delivers the count now.
    _lifetimeDisposables.Add(_object->NotFilledCount.Subscribe([this](int) { Rebuild(); }));
    _lifetimeDisposables.Add(_object->FullFilled.Subscribe([this] {
        if (_renderer) _renderer->ClearInstances();
    }));
}

void VoxelGhost::OnDestroy() { _lifetimeDisposables.Clear(); }

void VoxelGhost::Rebuild() {
    if (!_renderer || !_object) return;
    _renderer->ClearInstances();
    // Voxel matrices are in world space; this brings them into the ghost object's own space, in
    // which the instances are given.
    const Engine::Matrix4 toLocal = GetTransform().WorldToLocalMatrix();
    for (const Engine::Ref<VoxelCustom>& ref : _object->Voxels()) {
        const VoxelCustom* voxel = ref.Get();
        if (!voxel || voxel->Filled.Value()) continue;
        const Engine::MeshRenderer* filter = voxel->MeshFilter();
        if (!filter || !filter->GetMesh()) continue;
        // The first voxel with a mesh decides the mesh for the whole ghost, and later rebuilds
        // keep it.
        if (!_renderer->GetMesh()) _renderer->SetMesh(filter->GetMesh());
        if (filter->GetMesh() != _renderer->GetMesh()) continue; // the voxels share one mesh; a stray one has no ghost
        Engine::Color tint = filter->SharedMaterial() ? filter->SharedMaterial()->GetColor() : Engine::Color::White();
        tint.a = kAlpha;
        const Engine::Matrix4 local = toLocal * voxel->GetTransform().LocalToWorldMatrix();
        // The scale is multiplied in on the right, so each voxel shrinks about its own origin and
        // keeps its place; scaling on the left would pull the whole ghost together.
        _renderer->AddInstance(glm::scale(local, Engine::Vector3(kScale)), tint);
    }
}

} // namespace Corvane::Tessaroid::Core
