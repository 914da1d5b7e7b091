#pragma once
#include "engine/Component.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"

#include <memory>

namespace Engine {

// Draws a shared mesh with a shared material at its object's transform. Headless runs keep the
// data (bounds, materials) so game code and tests can read what would be drawn.
class MeshRenderer final : public Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    const std::shared_ptr<Material>& SharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { _sharedMaterial = std::move(material); }
    // The mesh's bounds carried into world space by the object's transform (the box around the
    // transformed corners); empty at the object's position without a mesh.
    Bounds WorldBounds() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    static constexpr auto SerializedFields() {
        return std::tuple{MakeField("mesh", &MeshRenderer::_mesh), MakeField("sharedMaterial", &MeshRenderer::_sharedMaterial),
                          MakeField("enabled", &MeshRenderer::_enabled)};
    }

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _sharedMaterial;
    bool _enabled = true;
};

} // namespace Engine
