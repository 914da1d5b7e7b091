/*
 * Keeps the pose and the ownership tree of scene objects. Only local values are stored: world
 * values are worked out on request by walking up the parents, and world setters convert into the
 * parent's space before calling the local setters. Those setters flag the whole subtree as
 * changed. Each object is owned by its parent's child list or, for a root in a scene, by the
 * scene's root list, so reparenting moves a unique_ptr between lists and must keep the parent
 * pointer and the scene in step with it.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <stdexcept>

namespace Engine {

// The order is spelled out because a vector does not promise in which order it destroys its
// elements.
Transform::~Transform() {
    // Children are destroyed last-first, mirroring how they were added.
    while (!_children.empty()) _children.pop_back();
}

// Recurses through all descendants, because their world pose depends on this one. The cost grows
// with the size of the subtree, and setting an equal value still flags it.
void Transform::MarkChanged() {
    _hasChanged = true;
    for (auto& child : _children) child->GetTransform().MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    MarkChanged();
}
// Normalizing keeps rounding errors from building up over repeated Rotate calls; LocalMatrix needs
// a unit quaternion to give a pure rotation.
void Transform::SetLocalRotation(const Quaternion& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkChanged();
}
void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    MarkChanged();
}
Vector3 Transform::LocalEulerAngles() const { return Math::ToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

Matrix4 Transform::LocalMatrix() const {
    // Translation times rotation times scale, written out: the rotation's columns scaled, the
    // position as the last column.
    Matrix4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = Vector4(_localPosition, 1.0f);
    return local;
}

// Parent on the left, so local values apply first: under an unrotated parent at (10,0,0) with
// scale 2, a child at local (1,0,0) lands at (12,0,0). Nothing is cached, so each call walks to
// the root.
Matrix4 Transform::LocalToWorldMatrix() const {
    const Matrix4 local = LocalMatrix();
    return _parent ? _parent->LocalToWorldMatrix() * local : local;
}
// The inverse exists only while no scale on the way to the root has a zero component.
Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const {
    return _parent ? Vector3(_parent->LocalToWorldMatrix() * Vector4(_localPosition, 1.0f)) : _localPosition;
}
Quaternion Transform::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }
// Multiplies the scales per axis and ignores rotation: under a parent scaled (2,1,1), a child
// turned 90 degrees about z still reports (2,1,1).
Vector3 Transform::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent ? Vector3(_parent->WorldToLocalMatrix() * Vector4(position, 1.0f)) : position);
}
// World rotation is parent times local, so the parent's inverse goes on the left to leave the
// local part.
void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}
Vector3 Transform::EulerAngles() const { return Math::ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& point) const { return Vector3(LocalToWorldMatrix() * Vector4(point, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(WorldToLocalMatrix() * Vector4(point, 1.0f));
}
// Uses the rotation alone, so position and scale do not affect a direction and its length is kept.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

// A target closer than 1e-6 gives no usable direction, so the rotation is left as it is.
void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 forward = worldPoint - Position();
    if (glm::length(forward) < 1e-6f) return;
    SetRotation(Math::LookRotation(forward, worldUp));
}
// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(const Vector3& eulerDegrees) { SetLocalRotation(_localRotation * Math::Euler(eulerDegrees)); }
void Transform::Translate(const Vector3& offset) { SetPosition(Position() + offset); }

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range("Transform child out of bounds");
    return _children[static_cast<size_t>(index)]->GetTransform();
}

Transform* Transform::Find(std::string_view childName) const {
    for (auto& child : _children)
        if (child->Name() == childName) return &child->GetTransform();
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself. SetParent relies on that
// to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

// Hands ownership to the caller: dropping the result destroys the child and its subtree. The scene
// is not updated here; SetParent does that afterwards. Null when the object is not a direct child.
std::unique_ptr<GameObject> Transform::DetachChild(GameObject* child) {
    auto found = std::find_if(_children.begin(), _children.end(),
                              [&](const std::unique_ptr<GameObject>& c) { return c.get() == child; });
    if (found == _children.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*found);
    _children.erase(found);
    owned->GetTransform()._parent = nullptr;
    return owned;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) {
        Debug::LogError("Cannot make a transform a child of its own descendant.", &GetGameObject());
        return;
    }
    // The world pose must be read before detaching, since it is computed through the old parent.
    GameObject& self = GetGameObject();
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();

    // Take ownership out of the current owner.
    std::unique_ptr<GameObject> owned;
    Scene* scene = self.GetScene();
    if (_parent) {
        owned = _parent->DetachChild(&self);
    } else if (scene) {
        // A parentless object in a scene is owned by that scene's root list, so the pointer is
        // taken from there.
        auto found = std::find_if(scene->_roots.begin(), scene->_roots.end(),
                                  [&](const std::unique_ptr<GameObject>& r) { return r.get() == &self; });
        if (found == scene->_roots.end()) return;
        owned = std::move(*found);
        scene->_roots.erase(found);
    } else {
        Debug::LogError("A detached root is owned by its builder and cannot be reparented.", &self);
        return;
    }

    Scene* newScene;
    if (parent) {
        _parent = parent;
        newScene = parent->GetGameObject().GetScene();
        parent->_children.push_back(std::move(owned));
    } else {
        _parent = nullptr;
        // A child taken out of a hierarchy that belongs to no scene becomes a root of the active
        // scene.
        newScene = scene ? scene : &Runtime::Current().ActiveScene();
        newScene->_roots.push_back(std::move(owned));
    }
    if (newScene != scene) self.SetSceneRecursive(newScene);

    // Position and rotation are converted through the new parent, so _parent must already be set.
    // Scale is divided per axis: world scale 6 under a parent scale of 2 gives local 3. Where the
    // parent's scale is 0, the world value is kept as the local one.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    } else {
        // The local values stay, but the world pose may differ under the new parent, so the
        // subtree is flagged here; the other branch gets this from the setters.
        MarkChanged();
    }
    // Comes last, so the runtime sees ownership, scene and pose already settled.
    if (Runtime::HasCurrent()) Runtime::Current().AfterHierarchyChange(self);
}

// A detached root has no sibling list and reports 0.
int Transform::GetSiblingIndex() const {
    if (!_parent) {
        Scene* scene = GetGameObject().GetScene();
        if (!scene) return 0;
        auto& roots = scene->_roots;
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == &GetGameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &GetGameObject()) return static_cast<int>(i);
    return 0;
}

// The index is the final place, counted after removal: moving A to 2 in [A,B,C,D] first leaves
// [B,C,D], then gives [B,C,A,D]. Values out of range are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (_parent) siblings = &_parent->_children;
    else if (Scene* scene = GetGameObject().GetScene()) siblings = &scene->_roots;
    if (!siblings) return;
    int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (index == current) return;
    std::unique_ptr<GameObject> self = std::move((*siblings)[static_cast<size_t>(current)]);
    siblings->erase(siblings->begin() + current);
    siblings->insert(siblings->begin() + index, std::move(self));
}

// Far beyond any real list, so the clamp turns it into the last index.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

} // namespace Engine
