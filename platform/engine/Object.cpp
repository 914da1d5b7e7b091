/*
 * Numbers engine objects, and handles their destruction, their move to the scene that survives
 * loads and their creation from templates. Destruction and hierarchy changes are passed to the
 * current Runtime, which must exist by then.
 */
#include "engine/Object.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Template.h"

#include <algorithm>

namespace Engine {

MissingReferenceException::~MissingReferenceException() = default;

namespace {
// Starts at 1, leaving 0 free to mean "no object", as LogCapture records it.
int g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++) {}

Object::~Object() {
    // Refs may outlive the object, so the shared handle is cleared here; it is null if nobody
    // asked for one.
    if (_handle) _handle->Target = nullptr;
}

void Object::Destroy(Object* object) {
    if (object) Runtime::Current().RequestDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    Runtime& runtime = Runtime::Current();
    if (runtime.IsIterating()) {
        runtime.RequestDestroy(object);
        return;
    }
    object->_destroyRequested = true;
    runtime.DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (!gameObject)
        if (auto* component = dynamic_cast<Component*>(object)) gameObject = &component->GetGameObject();
    if (!gameObject) return;
    GameObject& root = gameObject->GetTransform().Root().GetGameObject();
    Scene* from = root.GetScene();
    Runtime& runtime = Runtime::Current();
    Scene& target = runtime.DontDestroyScene();
    if (!from || from == &target) return;
    auto found = std::find_if(from->_roots.begin(), from->_roots.end(),
                              [&](const std::unique_ptr<GameObject>& r) { return r.get() == &root; });
    if (found == from->_roots.end()) return;
    // Ownership moves to the target before the emptied slot is erased. The two scenes differ, so
    // push_back cannot invalidate `found`.
    target._roots.push_back(std::move(*found));
    from->_roots.erase(found);
    root.SetSceneRecursive(&target);
    if (from->IsLoaded() != target.IsLoaded()) runtime.AfterHierarchyChange(root);
}

GameObject* Object::Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    std::unique_ptr<GameObject> built = source.Build();
    if (!built) return nullptr;
    GameObject* root = GameObject::Place(std::move(built), parent);
    // The pose is set before the runtime is told of the new hierarchy, so whatever it does in
    // response sees the final position.
    root->GetTransform().SetPositionAndRotation(position, rotation);
    Runtime::Current().AfterHierarchyChange(*root);
    return root;
}

GameObject* Object::Instantiate(const Template& source, Transform* parent) {
    std::unique_ptr<GameObject> built = source.Build();
    if (!built) return nullptr;
    // The template's own local pose is kept under the parent.
    GameObject* root = GameObject::Place(std::move(built), parent);
    Runtime::Current().AfterHierarchyChange(*root);
    return root;
}

} // namespace Engine
