#pragma once
#include "engine/SerializedField.h"
#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` centred on `center`, both in the object's local space; the transform's scale applies.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    ~BoxCollider() override { LeaveWorld(); }

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("center", &BoxCollider::_center), MakeField("size", &BoxCollider::_size),
                          MakeField("isTrigger", &BoxCollider::_isTrigger), MakeField("enabled", &BoxCollider::_enabled)};
    }

private:
    void LocalBox(Vector3& center, Vector3& size) const override {
        center = _center;
        size = _size;
    }

    Vector3 _center{0.0f, 0.0f, 0.0f};
    Vector3 _size{1.0f, 1.0f, 1.0f};
};

} // namespace Engine
