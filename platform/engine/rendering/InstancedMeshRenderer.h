#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

#include <memory>
#include <vector>

namespace Engine {

class Mesh;

// Draws one shared mesh many times from its object: each instance is a placement relative to the
// object and a colour (alpha below 1 blends it). For many copies that are no scene objects of their
// own, such as the outline of what is still to be built; all instances join the scene's one batch
// of that mesh. Set from code, never from data.
class InstancedMeshRenderer final : public Component {
public:
    struct Instance {
        Matrix4 Local{1.0f};
        Color Tint = Color::White();
    };

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    // The list keeps its storage when cleared, so refilling it each time allocates nothing.
    void ClearInstances() { _instances.clear(); }
    void AddInstance(const Matrix4& local, const Color& tint) { _instances.push_back({local, tint}); }
    const std::vector<Instance>& Instances() const { return _instances; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

private:
    std::shared_ptr<Mesh> _mesh;
    std::vector<Instance> _instances;
    bool _enabled = true;
};

} // namespace Engine
