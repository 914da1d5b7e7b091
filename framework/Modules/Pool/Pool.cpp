/*
 * Routes static spawn and despawn calls to the registered MPool, which is looked up again on each
 * call instead of being cached. Spawns go through Forward, and despawns test the same lookup
 * themselves. Without a manager, spawns return null and despawns do nothing beyond the logged
 * error.
 */
#include "framework/Modules/Pool/Pool.h"

#include "engine/Log.h"
#include "framework/Core/ManagersCore/Managers.h"
#include "framework/Modules/Pool/MPool.h"

namespace Ferrokit::Modules::Pool {
namespace {

// Logs each failed lookup itself, so callers need only the null test.
MPool* Registered() {
    MPool* pool = Core::ManagersCore::Managers::Resolve<MPool>();
    if (!pool) Engine::Debug::LogError("[Pool]: Action failed. MPool is not initialized.");
    return pool;
}

// The argument types pick the MPool::Spawn overload, so one template serves every spawn: (target,
// parent) and (target, position, rotation) reach different overloads. Forwarding keeps the
// references, so no argument is copied here.
template <class... Args> Engine::Transform* Forward(Args&&... args) {
    MPool* pool = Registered();
    return pool ? pool->Spawn(std::forward<Args>(args)...) : nullptr;
}

} // namespace

Engine::Transform* Pool::Spawn(const Engine::Template& target) { return Forward(target); }
Engine::Transform* Pool::Spawn(const Engine::Template& target, Engine::Transform* parent) { return Forward(target, parent); }
Engine::Transform* Pool::Spawn(const Engine::Template& target, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    return Forward(target, position, rotation);
}
Engine::Transform* Pool::Spawn(const Engine::Template& target, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                               Engine::Transform* parent) {
    return Forward(target, position, rotation, parent);
}
Engine::Transform* Pool::Spawn(const Engine::Template& target, Engine::Transform* parent, const Engine::Vector3& localPosition,
                               const Engine::Quaternion& localRotation) {
    return Forward(target, parent, localPosition, localRotation);
}

void Pool::Despawn(Engine::GameObject& target) {
    if (MPool* pool = Registered()) pool->Despawn(target);
}
void Pool::Despawn(Engine::Component& target) {
    if (MPool* pool = Registered()) pool->Despawn(target);
}
void Pool::DespawnAll() {
    if (MPool* pool = Registered()) pool->DespawnAll();
}

} // namespace Ferrokit::Modules::Pool
