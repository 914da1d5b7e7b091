#pragma once
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class Mesh;
class Scene;
} // namespace Engine

namespace Engine::Rendering {

// Per-instance data of an instanced mesh: exactly the instanced vertex attributes.
struct MeshInstance {
    Matrix4 Model{1.0f};
    Color Tint = Color::White();
};
static_assert(sizeof(MeshInstance) == 80, "the instance layout is read by the vertex shader");

// Per-instance data of a sprite quad: placement (the quad's corners are at ±0.5), tint and the
// texture rectangle (u0, v0, u1, v1; flipping swaps the ends).
struct SpriteInstance {
    Matrix4 Model{1.0f};
    Color Tint = Color::White();
    Vector4 UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};
static_assert(sizeof(SpriteInstance) == 96, "the instance layout is read by the vertex shader");

// What the scene draws this frame, gathered on the CPU with no graphics context: every live mesh
// renderer and particle grouped into one batch per mesh and blend kind (whatever the colours: the
// colour travels with the instance), and the sprites ordered from the farthest to the nearest in
// runs that share a texture. Buffers persist across frames, so a warm frame allocates nothing.
class SceneRenderQueue {
public:
    // Shade only darkens what is behind it (ground shadows): blending it is the same in any order,
    // so its instances are never sorted.
    enum class Blend : uint8_t { Opaque, Shade, Transparent };

    struct MeshBatch {
        std::shared_ptr<Mesh> Source;
        Blend Kind = Blend::Opaque;
        std::vector<MeshInstance> Instances;
        int IdleFrames = 0; // frames in a row without instances; long-idle batches are dropped
    };
    struct SpriteRun {
        const std::string* TextureKey = nullptr; // owned by the sprite, alive for the frame
        uint32_t First = 0, Count = 0;
    };

    // Gathers the loaded scenes as `camera` sees them on a screen of width / height `aspect`
    // (0: the screen's own): instances wholly outside its view are left out, transparent things are
    // ordered by their distance to it. Null gathers nothing.
    void Gather(const Camera* camera, float aspect = 0.0f);
    void Clear();

    // Batches with at least one instance: opaque ones, then shade, then see-through ones.
    const std::vector<MeshBatch*>& Batches() const { return _drawn; }
    const std::vector<SpriteInstance>& Sprites() const { return _sprites; }
    const std::vector<SpriteRun>& SpriteRuns() const { return _spriteRuns; }
    int InstanceCount() const { return _instanceCount; }

private:
    struct SpriteEntry {
        float Distance = 0.0f;
        uint32_t Order = 0; // scene order, to break ties the same way every frame
        const std::string* TextureKey = nullptr;
        SpriteInstance Instance;
    };
    struct Sortable {
        float Distance;
        uint32_t Index;
    };

    void GatherScene(const Scene& scene);
    // `parentWorld`: the world matrix of the object's parent, so each object's own is one product.
    void GatherObject(const GameObject& object, const Matrix4& parentWorld);
    MeshBatch& BatchFor(const std::shared_ptr<Mesh>& mesh, Blend kind);
    void AddInstance(const std::shared_ptr<Mesh>& mesh, const Matrix4& model, const Color& tint);
    void AddShade(const std::shared_ptr<Mesh>& mesh, const Matrix4& model, float alpha);
    void SortTransparent(MeshBatch& batch);
    // Drops the batch's instances whose bounding sphere lies wholly outside the view.
    void CullOutsideView(MeshBatch& batch) const;
    void FinishSprites();

    Vector3 _cameraPosition{0.0f};
    // The view's six planes (xyz: normal pointing inside, w: offset), from the camera's matrices.
    Vector4 _viewPlanes[6];
    std::vector<std::unique_ptr<MeshBatch>> _batches;
    MeshBatch* _lastBatch = nullptr; // consecutive renderers mostly share a mesh
    std::vector<MeshBatch*> _drawn;
    std::vector<SpriteEntry> _spriteEntries;
    std::vector<SpriteInstance> _sprites;
    std::vector<SpriteRun> _spriteRuns;
    std::vector<Sortable> _order;
    std::vector<MeshInstance> _scratch;
    std::vector<GameObject*> _roots;
    int _instanceCount = 0;
};

} // namespace Engine::Rendering
