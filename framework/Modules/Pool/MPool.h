#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/Template.h"
#include "engine/pool/SpawnPool.h"
#include "framework/Core/ManagersCore/Manager.h"

namespace Ferrokit::Modules::Pool {

// The manager over the app's spawn pool, so gameplay code can spawn and despawn without a reference
// to it. Calls made straight on MPool assume the pool is set (the registration checks it).
class MPool : public Core::ManagersCore::Manager<MPool> {
public:
    Engine::Transform* Spawn(const Engine::Template& target);
    Engine::Transform* Spawn(const Engine::Template& target, Engine::Transform* parent);
    Engine::Transform* Spawn(const Engine::Template& target, const Engine::Vector3& position, const Engine::Quaternion& rotation);
    Engine::Transform* Spawn(const Engine::Template& target, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                             Engine::Transform* parent);
    // Spawns without a parent, moves it under `parent` keeping its world placement, then sets the local pose.
    Engine::Transform* Spawn(const Engine::Template& target, Engine::Transform* parent, const Engine::Vector3& localPosition,
                             const Engine::Quaternion& localRotation);

    void Despawn(Engine::GameObject& target);
    // Moves the component's transform under the pool's object (keeping its world placement), then despawns it.
    void Despawn(Engine::Component& target);
    void DespawnAll();

    Engine::SpawnPool* GetPool() const { return _pool.Get(); }

    static constexpr auto SerializedFields() { return std::tuple{Engine::MakeField("_pool", &MPool::_pool)}; }

    explicit MPool(Engine::SpawnPool* pool = nullptr) : _pool(pool) {}

protected:
    Async::Task<void> ManagerInitialization() override;

private:
    Engine::Ref<Engine::SpawnPool> _pool;
};

} // namespace Ferrokit::Modules::Pool
