/*
 * Builds scene objects and hands each placed one to a single owner: its parent's transform, or the
 * root list of the scene being filled. Create and Adopt share Place, which must finish linking
 * owner and scene before the runtime is told that the hierarchy changed. Both ways of adding a
 * component end in Attach.
 */
#include "engine/GameObject.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    _components.reserve(4); // the Transform and the usual few components, in one allocation
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the Transform (and with it the children) last.
    while (_components.size() > 1) _components.pop_back();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = Place(std::move(object), parent);
    Runtime::Current().AfterHierarchyChange(*raw);
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* GameObject::Adopt(std::unique_ptr<GameObject> root, Transform* parent) {
    if (!root) return nullptr;
    GameObject* raw = Place(std::move(root), parent);
    Runtime::Current().AfterHierarchyChange(*raw);
    return raw;
}

GameObject* GameObject::Place(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    Scene* scene;
    if (parent) {
        // A parent that is itself detached has a null scene, so the new object stays outside every
        // scene too.
        scene = parent->GetGameObject()._scene;
        raw->_transform->_parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        scene = Runtime::Current().BuildTarget();
        scene->_roots.push_back(std::move(object));
    }
    // A hierarchy built detached carries null scenes throughout, so the whole subtree is updated,
    // not just its root.
    raw->SetSceneRecursive(scene);
    raw->_transform->MarkChanged();
    return raw;
}

// Out-of-range layers are clamped: 40 becomes 31 and -3 becomes 0.
void GameObject::SetLayer(int layer) { _layer = std::clamp(layer, 0, 31); }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Outside a scene, or with no runtime, only the flag is stored and nothing is notified.
    if (_scene && Runtime::HasCurrent()) Runtime::Current().AfterHierarchyChange(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The owner is set and the component stored before the runtime hears of it, since its
    // callbacks may at once ask for the scene object or sibling components.
    component->_gameObject = this;
    Component* raw = component.get();
    _components.push_back(std::move(component));
    if (_activeInHierarchy) Runtime::Current().OnComponentAdded(*raw);
}

int GameObject::ComponentIndex(const Component* component) const {
    for (size_t i = 0; i < _components.size(); ++i)
        if (_components[i].get() == component) return static_cast<int>(i);
    return -1;
}

// Null at a root, which is what ends the upward walk of GetComponentInParent.
GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform->Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _transform->_children) child->SetSceneRecursive(scene);
}

} // namespace Engine
