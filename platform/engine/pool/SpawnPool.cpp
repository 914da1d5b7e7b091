/*
 * Recycles template instances: a live one sits in _spawned beside its template, and Despawn moves
 * it to that template's list in _free. Both Spawn forms go through Take, which prefers a free
 * instance to a new one. Destroyed objects leave empty references behind, which are skipped or
 * swept out. Templates are keyed by address, so equal templates at different addresses do not
 * share instances.
 */
#include "engine/pool/SpawnPool.h"

#include "engine/GameObject.h"
#include "engine/Object.h"

#include <algorithm>

namespace Engine {

Transform* SpawnPool::Spawn(const Template& source, Transform* parent) { return Take(source, parent, nullptr, nullptr); }

Transform* SpawnPool::Spawn(const Template& source, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Take(source, parent, &position, &rotation);
}

Transform* SpawnPool::Take(const Template& source, Transform* parent, const Vector3* position, const Quaternion* rotation) {
    // Dead references are dropped from the back only until a live one turns up; deeper ones stay
    // for later calls.
    auto& free = _free[&source];
    while (!free.empty() && !free.back()) free.pop_back();
    GameObject* object = nullptr;
    if (!free.empty()) {
        object = free.back().Get();
        free.pop_back();
        Transform& transform = object->GetTransform();
        transform.SetParent(parent, false);
        // Parent and pose are set while the object is still inactive, so it is in place when
        // activated.
        if (position) transform.SetPositionAndRotation(*position, *rotation);
        object->SetActive(true);
    } else if (position) {
        object = Object::Instantiate(source, *position, *rotation, parent);
    } else {
        object = Object::Instantiate(source, parent);
    }
    if (!object) return nullptr;
    // Sweeping only at the mark spreads its cost over many spawns: if 50 of 64 entries survive,
    // the next sweep waits for 164.
    if (_spawned.size() >= _pruneAt) {
        Prune();
        _pruneAt = 2 * _spawned.size() + 64;
    }
    _spawned.push_back({Ref<GameObject>(object), &source});
    return &object->GetTransform();
}

void SpawnPool::Despawn(Transform& instance) {
    auto found = std::find_if(_spawned.begin(), _spawned.end(),
                              [&](const Instance& i) { return i.Object.Get() == &instance.GetGameObject(); });
    if (found == _spawned.end()) return;
    // Copied because the erase invalidates `found`, while Source and Object are needed below.
    Instance despawned = *found;
    _spawned.erase(found);
    GameObject& object = instance.GetGameObject();
    object.SetActive(false);
    instance.SetParent(&GetTransform(), true);
    _free[despawned.Source].push_back(despawned.Object);
}

void SpawnPool::DespawnAll() {
    Prune();
    // Despawn erases from _spawned, so the loop walks a copy and checks each reference again
    // before using it.
    std::vector<Instance> all = _spawned;
    for (Instance& instance : all)
        if (GameObject* object = instance.Object.Get()) Despawn(object->GetTransform());
}

bool SpawnPool::IsSpawned(const Transform& instance) const {
    return std::any_of(_spawned.begin(), _spawned.end(),
                       [&](const Instance& i) { return i.Object.Get() == &instance.GetGameObject(); });
}

std::vector<Transform*> SpawnPool::Spawned() const {
    std::vector<Transform*> out;
    for (const Instance& instance : _spawned)
        if (GameObject* object = instance.Object.Get()) out.push_back(&object->GetTransform());
    return out;
}

int SpawnPool::FreeCount(const Template& source) const {
    auto found = _free.find(&source);
    if (found == _free.end()) return 0;
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(), [](const Ref<GameObject>& r) { return r; }));
}

void SpawnPool::Prune() {
    _spawned.erase(std::remove_if(_spawned.begin(), _spawned.end(), [](const Instance& i) { return !i.Object; }), _spawned.end());
}

} // namespace Engine
