#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy itself:
// a transform owns the scene objects of its children, in order.
class Transform : public Component {
public:
    ~Transform() override;

    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;

    Matrix4 LocalToWorldMatrix() const;
    // Local position, rotation and scale as one matrix (the parent's space from this one's).
    Matrix4 LocalMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3(0, 1, 0));
    void Rotate(const Vector3& eulerDegrees); // in local space
    void Translate(const Vector3& offset);   // in world space

    Transform* Parent() const { return _parent; }
    Transform& Root();
    // Moves this object under `parent` (null: to the root of its scene). With worldPositionStays the
    // world pose is kept, otherwise the local values are. Refuses cycles.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const;
    Transform* Find(std::string_view childName) const; // direct children only
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;

    // Set by every change of this transform or of one of its ancestors; readers (physics, rendering)
    // clear it once they have caught up.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class SceneManager;

    void MarkChanged();
    std::unique_ptr<GameObject> DetachChild(GameObject* child);

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    bool _hasChanged = true;
};

} // namespace Engine
