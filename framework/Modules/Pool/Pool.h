#pragma once
#include "engine/Math.h"
#include "engine/Template.h"

namespace Engine {
class Component;
class GameObject;
class Transform;
} // namespace Engine

namespace Ferrokit::Modules::Pool {

// Static facade over MPool. Each call looks the manager up without waiting; while it is not
// registered the call logs "[Pool]: Action failed. MPool is not initialized." and spawns nothing.
class Pool {
public:
    static Engine::Transform* Spawn(const Engine::Template& target);
    static Engine::Transform* Spawn(const Engine::Template& target, Engine::Transform* parent);
    static Engine::Transform* Spawn(const Engine::Template& target, const Engine::Vector3& position,
                                    const Engine::Quaternion& rotation);
    static Engine::Transform* Spawn(const Engine::Template& target, const Engine::Vector3& position,
                                    const Engine::Quaternion& rotation, Engine::Transform* parent);
    static Engine::Transform* Spawn(const Engine::Template& target, Engine::Transform* parent,
                                    const Engine::Vector3& localPosition, const Engine::Quaternion& localRotation);
    static void Despawn(Engine::GameObject& target);
    static void Despawn(Engine::Component& target);
    static void DespawnAll();
};

} // namespace Ferrokit::Modules::Pool
