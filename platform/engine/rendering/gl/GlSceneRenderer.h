#pragma once
#include "engine/Math.h"
#include "engine/rendering/gl/GlMeshCache.h"
#include "engine/rendering/gl/GlShaderProgram.h"
#include "engine/rendering/gl/GlStreamBuffer.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace Engine::Rendering {

class GlTextureCache;
class SceneRenderQueue;
struct RenderStats;

// Draws a gathered scene into the bound framebuffer: the sky (or the camera's background colour),
// the opaque mesh batches, the see-through ones, then the sprites. All instance data of the frame
// goes up in one upload; each batch is one instanced draw.
class GlSceneRenderer {
public:
    GlSceneRenderer() = default;
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;
    ~GlSceneRenderer();

    bool Initialize(std::string* problem);
    // `camera` null clears to black and draws nothing.
    void Render(const SceneRenderQueue& queue, const Camera* camera, const Vector2& targetSize, int frame,
                GlTextureCache& textures, RenderStats& stats);
    void SweepCaches(int frame) { _meshes.Sweep(frame, 600); }
    // Keeps only the copies of meshes drawn in `frame`.
    void DropIdleCaches(int frame) { _meshes.Sweep(frame, 0); }
    size_t CachedMeshes() const { return _meshes.Size(); }
    uint32_t EmptyVertexArray() const { return _emptyVertexArray; }

private:
    void DrawSky(const Camera& camera, const Matrix4& viewProjection, RenderStats& stats);
    void SetLighting();
    void DrawSprites(const SceneRenderQueue& queue, const Matrix4& viewProjection, size_t offset, GlTextureCache& textures,
                     RenderStats& stats);

    // The fog of the lit and the shade programs, each in use.
    void SetFog(const GlShaderProgram& program);

    GlShaderProgram _lit, _shade, _sky, _sprite;
    GlMeshCache _meshes;
    std::unique_ptr<GlStreamBuffer> _instances;
    uint32_t _emptyVertexArray = 0;
    uint32_t _quadArray = 0, _quadVertices = 0, _quadIndices = 0;
    std::vector<size_t> _batchOffsets;
};

} // namespace Engine::Rendering
