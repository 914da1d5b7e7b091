/*
 * Forwards spawn and despawn calls to one SpawnPool, whose presence is checked during
 * initialization only; the forwarding methods dereference it directly. Despawning a component or
 * everything first moves the instances under the pool's object, while the GameObject overload
 * passes the transform on as it is.
 */
#include "framework/Modules/Pool/MPool.h"

#include "engine/GameObject.h"

namespace Ferrokit::Modules::Pool {

Async::Task<void> MPool::ManagerInitialization() {
    if (!_pool) {
        LogError("SpawnPool not stated!");
        LogError("Initialization failed!");
        // Failure is signalled by this call alone; the task returned below is a completed one
        // either way.
        AbortRegistration();
    }
    return Async::CompletedTask();
}

Engine::Transform* MPool::Spawn(const Engine::Template& target) { return _pool->Spawn(target); }

Engine::Transform* MPool::Spawn(const Engine::Template& target, Engine::Transform* parent) { return _pool->Spawn(target, parent); }

Engine::Transform* MPool::Spawn(const Engine::Template& target, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    return _pool->Spawn(target, position, rotation);
}

Engine::Transform* MPool::Spawn(const Engine::Template& target, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                Engine::Transform* parent) {
    return _pool->Spawn(target, position, rotation, parent);
}

Engine::Transform* MPool::Spawn(const Engine::Template& target, Engine::Transform* parent, const Engine::Vector3& localPosition,
                                const Engine::Quaternion& localRotation) {
    Engine::Transform* instance = _pool->Spawn(target);
    if (!instance) return nullptr;
    // Reparenting comes before the local pose: it keeps the world placement, which would rewrite
    // local values set earlier.
    instance->SetParent(parent, true);
    instance->SetLocalPosition(localPosition);
    instance->SetLocalRotation(localRotation);
    return instance;
}

void MPool::Despawn(Engine::GameObject& target) { _pool->Despawn(target.GetTransform()); }

void MPool::Despawn(Engine::Component& target) {
    target.GetTransform().SetParent(&_pool->GetTransform(), true);
    _pool->Despawn(target.GetTransform());
}

void MPool::DespawnAll() {
    // Instances are moved first, while the pool still lists them as spawned.
    for (Engine::Transform* instance : _pool->Spawned()) instance->SetParent(&_pool->GetTransform(), true);
    _pool->DespawnAll();
}

} // namespace Ferrokit::Modules::Pool
