#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {
class Mesh;
}

namespace Engine::Rendering {

// The GPU copies of meshes: one vertex array per mesh with its vertex and index buffers, and the
// instanced attributes waiting to be pointed at the frame's instance data. A copy is made on first
// use and again when the mesh's vertex or index arrays change size or place; copies of meshes that
// are gone, or not drawn for a while, are released.
class GlMeshCache {
public:
    struct Entry {
        uint32_t VertexArray = 0;
        uint32_t VertexBuffer = 0;
        uint32_t IndexBuffer = 0;
        int IndexCount = 0;
        bool HasColors = false;
        std::weak_ptr<const Mesh> Source;
        size_t VertexCount = 0;
        const void* VertexData = nullptr;
        const void* IndexData = nullptr;
        int LastUsedFrame = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The vertex array of `mesh`, bound, with its instanced attributes reading `instanceBuffer`
    // from `instanceOffset` (bytes) with a stride of `instanceStride`.
    const Entry& Bind(const std::shared_ptr<Mesh>& mesh, int frame, uint32_t instanceBuffer, size_t instanceOffset,
                      size_t instanceStride);
    // Releases the copies of meshes that are gone or were last drawn more than `idleFrames` ago.
    void Sweep(int frame, int idleFrames);
    size_t Size() const { return _entries.size(); }

private:
    static bool IsCurrent(const Entry& entry, const Mesh& mesh);
    static void Upload(Entry& entry, const Mesh& mesh);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> _entries;
};

} // namespace Engine::Rendering
