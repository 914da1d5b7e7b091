#pragma once
#include "engine/Math.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

class Object;
class GameObject;
class Transform;
class Template;

// Shared between an object and every Ref to it; the object clears Target when it is destroyed,
// which is how a Ref learns that its target is gone.
struct ObjectHandle {
    Object* Target = nullptr;
};

// Thrown when code dereferences a Ref whose target was destroyed (or never set).
class MissingReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    ~MissingReferenceException() override;
};

// Base of everything the engine owns and destroys: scene objects and their components.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }
    virtual const std::string& Name() const = 0;
    // Made on first use: most objects (the transforms and renderers of voxels) are never referenced.
    const std::shared_ptr<ObjectHandle>& Handle() const {
        if (!_handle) {
            _handle = std::make_shared<ObjectHandle>();
            _handle->Target = const_cast<Object*>(this);
        }
        return _handle;
    }
    // True from Destroy() until the object is gone at the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Destruction is deferred to the end of the frame (children and components go with a scene object).
    static void Destroy(Object* object);
    // Destroys at once when the engine is not iterating; inside a callback it falls back to Destroy.
    static void DestroyImmediate(Object* object);
    // Keeps the object's root, with everything under it, alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

    static GameObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    static GameObject* Instantiate(const Template& source, Transform* parent = nullptr);

    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    Object();

private:
    friend class Runtime;
    mutable std::shared_ptr<ObjectHandle> _handle;
    int _instanceId;
    bool _destroyRequested = false;
};

} // namespace Engine
