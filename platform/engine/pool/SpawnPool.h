#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Template.h"

#include <map>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

// Keeps despawned instances of templates inactive under its own object and hands them out again,
// creating new ones when none is free. Instances destroyed elsewhere (with the level that held them)
// simply drop out of its lists.
class SpawnPool : public Behaviour {
public:
    // The returned transform's object is active.
    Transform* Spawn(const Template& source, Transform* parent = nullptr);
    Transform* Spawn(const Template& source, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
    // Deactivates the instance and keeps it, under this pool's object, for reuse. Not an instance: ignored.
    void Despawn(Transform& instance);
    void DespawnAll();
    bool IsSpawned(const Transform& instance) const;
    // The instances out of the pool now, in spawn order.
    std::vector<Transform*> Spawned() const;
    int FreeCount(const Template& source) const;

private:
    struct Instance {
        Ref<GameObject> Object;
        const Template* Source;
    };
    Transform* Take(const Template& source, Transform* parent, const Vector3* position, const Quaternion* rotation);
    void Prune();

    std::vector<Instance> _spawned;
    size_t _pruneAt = 64; // instances destroyed elsewhere are swept out when the list doubles
    std::map<const Template*, std::vector<Ref<GameObject>>> _free;
};

} // namespace Engine
