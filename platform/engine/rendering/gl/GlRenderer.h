#pragma once
#include "engine/Math.h"
#include "engine/rendering/gl/GlSceneRenderer.h"
#include "engine/rendering/gl/GlTextureCache.h"
#include "engine/rendering/gl/GlUiRenderer.h"
#include "engine/rendering/gl/RenderStats.h"
#include "engine/rendering/gl/SceneRenderQueue.h"
#include "engine/rendering/ui/UiDrawList.h"

#include <memory>
#include <string>

namespace Engine::Rendering {

// The whole frame on the GPU: the main camera's scene, then the UI over it, into the default
// framebuffer. Needs a current OpenGL 3.3 core (or ES 3.0) context for its whole life.
class GlRenderer {
public:
    // Null with the reason when a shader does not build.
    static std::unique_ptr<GlRenderer> Create(std::string* problem);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the current engine state on a drawable of `drawableSize` pixels and publishes the
    // frame's figures (RenderStats::Last()).
    void Render(const Vector2& drawableSize);
    const RenderStats& Stats() const { return _stats; }
    // What draws: the OpenGL vendor's renderer and version strings (a software rasteriser does its
    // vertex work on the calling thread, which then shows in the submit time).
    static std::string DeviceDescription();
    // Short of memory: frees the GPU copies of meshes not drawn in the last frame and every UI
    // texture; what is drawn again is uploaded again.
    void DropCaches();
    size_t CachedMeshes() const { return _scene.CachedMeshes(); }
    size_t CachedTextures() const { return _textures->Size(); }

private:
    GlRenderer() = default;

    SceneRenderQueue _queue;
    UiDrawList _ui;
    std::unique_ptr<GlTextureCache> _textures;
    GlSceneRenderer _scene;
    GlUiRenderer _uiRenderer;
    RenderStats _stats;
};

} // namespace Engine::Rendering
