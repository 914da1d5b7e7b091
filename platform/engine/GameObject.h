#pragma once
#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;

// A scene object: name, tag, layer, its own active flag, a Transform and an ordered list of components.
class GameObject final : public Object {
public:
    // Creates an active object under `parent`, or at the root of the active scene (the scene being
    // built while a scene loads). In a loaded scene, components added later run Awake/OnEnable at once.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // An object outside every scene: the root of a template being built. Nothing runs until it is
    // placed into a loaded scene (see Object::Instantiate).
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    // Places a detached hierarchy under `parent` (null: at the root of the active scene, or of the
    // scene being built) and wakes it if it is now active in a loaded scene.
    static GameObject* Adopt(std::unique_ptr<GameObject> root, Transform* parent);

    ~GameObject() override;

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
        static_assert(!std::is_same_v<T, Transform>, "every scene object already has its Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component made elsewhere (the data-template loader builds components by type name).
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        for (const auto& component : _components)
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        return found;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (int i = 0; i < _transform->ChildCount(); ++i)
            if (T* found = _transform->GetChild(i).GetGameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->ParentObject())
            if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    int ComponentIndex(const Component* component) const;

private:
    friend class Runtime;
    friend class Transform;
    friend class SceneManager;
    friend class Object;

    explicit GameObject(std::string name);
    // Hands a new hierarchy to its owner: the parent's transform, or the roots of the scene being
    // filled. Callbacks are left to the caller (Runtime::AfterHierarchyChange).
    static GameObject* Place(std::unique_ptr<GameObject> object, Transform* parent);
    void Attach(std::unique_ptr<Component> component);
    GameObject* ParentObject() const;
    void SetSceneRecursive(Scene* scene);
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& component : _components)
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        for (int i = 0; i < _transform->ChildCount(); ++i)
            _transform->GetChild(i).GetGameObject().CollectInChildren(found, includeInactive);
    }

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false; // cached: active self, every ancestor active, in a loaded scene
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components; // [0] is the Transform
};

// Component conveniences forward to the scene object.
template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }

} // namespace Engine
