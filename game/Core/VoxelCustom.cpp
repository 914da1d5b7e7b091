/*
 * Shows a voxel object exactly while its Filled value is true, and can turn the object into a
 * loose physics body. Awake takes the renderer, and Start then ties the object's active state to
 * Filled. That tie is dropped only in OnDestroy, so a voxel that has switched itself off can still
 * be switched on again.
 */
#include "game/Core/VoxelCustom.h"

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/MeshRenderer.h"

namespace Corvane::Tessaroid::Core {

namespace {
constexpr float kFallExplosionForce = 500.0f;
constexpr float kFallExplosionHeight = 2.0f;
constexpr float kFallExplosionRadius = 10.0f;
constexpr float kFallAngularDrag = 0.05f;
} // namespace

Engine::Vector3 VoxelCustom::Pos() const { return GetTransform().Position(); }

void VoxelCustom::Awake() { _meshFilter = Engine::Ref<Engine::MeshRenderer>(GetComponent<Engine::MeshRenderer>()); }

void VoxelCustom::Start() {
    // The current value arrives at once, so an unfilled voxel hides itself on its first frame.
    _lifetimeDisposables.Add(Filled.Subscribe([this](bool filled) { GetGameObject().SetActive(filled); }));
}

void VoxelCustom::OnDestroy() { _lifetimeDisposables.Clear(); }

// Each call adds a new body and a new collider, so call it once per voxel.
void VoxelCustom::DoFall() {
    auto* body = GetGameObject().AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->SetDrag(0.0f);
    body->SetAngularDrag(kFallAngularDrag);
    auto* box = GetGameObject().AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(false);
    box->SetEnabled(true);
    box->SetSize(Engine::Vector3(1.0f));
    // The blast centre sits 2 units above the voxel, well within the radius of 10: a voxel at
    // height 3 is pushed from height 5.
    body->AddExplosionForce(kFallExplosionForce, Pos() + Engine::Vector3(0.0f, kFallExplosionHeight, 0.0f), kFallExplosionRadius);
}

} // namespace Corvane::Tessaroid::Core
