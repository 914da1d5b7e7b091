#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SerializedField.h"

#include <memory>

namespace Engine {

class Mesh;

// A soft dark disc on the ground under its object, so that the height of a thing in the air reads
// at a glance. The disc lies flat at `groundHeight` below the object's world position whatever the
// object's rotation; it grows fainter and wider as the object rises, and is gone at `fadeHeight`.
// Every blob of the scene is one instance of one shared disc mesh.
class BlobShadow final : public Component {
public:
    // Where the disc lies and how dark it is for a caster at `position`; false when the caster is
    // below the ground or too high to cast one.
    bool Placement(const Vector3& position, Matrix4& model, float& alpha) const;

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float GroundHeight() const { return _groundHeight; }
    void SetGroundHeight(float height) { _groundHeight = height; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // The disc of radius 0.5 in the XZ plane facing up, as the square around it: the renderer draws
    // it black, opaque in its middle and clear from its rim out.
    static const std::shared_ptr<Mesh>& DiscMesh();

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("radius", &BlobShadow::_radius), MakeField("groundHeight", &BlobShadow::_groundHeight),
                          MakeField("strength", &BlobShadow::_strength), MakeField("fadeHeight", &BlobShadow::_fadeHeight),
                          MakeField("enabled", &BlobShadow::_enabled)};
    }

private:
    float _radius = 0.5f;       // world units, for a caster on the ground
    float _groundHeight = 0.0f; // world height of the ground the shadow falls on
    float _strength = 0.5f;     // opacity of the disc's middle for a caster on the ground
    float _fadeHeight = 8.0f;   // height above the ground at which the shadow is gone
    bool _enabled = true;
};

} // namespace Engine
