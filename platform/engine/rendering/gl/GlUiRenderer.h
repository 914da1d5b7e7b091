#pragma once
#include "engine/Math.h"
#include "engine/rendering/gl/GlBlur.h"
#include "engine/rendering/gl/GlShaderProgram.h"

#include <string>

namespace Engine::Rendering {

class GlTextureCache;
struct RenderStats;
struct UiDrawList;
struct UiDrawCommand;

// Draws a UI draw list over the scene, canvas by canvas in its order: world-space canvases through
// their camera, tested against the scene's depth, screen-space ones straight over everything. The
// UI never writes depth, so its own quads never hide each other by depth, only by order.
class GlUiRenderer {
public:
    GlUiRenderer() = default;
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Initialize(std::string* problem);
    void Render(const UiDrawList& list, const Vector2& targetSize, uint32_t targetFramebuffer, uint32_t emptyVertexArray,
                GlTextureCache& textures, RenderStats& stats);

private:
    enum class Bound { None, Ui, Composite };

    void Upload(const UiDrawList& list);
    void UseUi(const Matrix4& viewProjection);
    void DrawBlurred(const UiDrawCommand& command, const Matrix4& viewProjection, const Vector2& targetSize,
                     uint32_t targetFramebuffer, uint32_t emptyVertexArray, GlTextureCache& textures, RenderStats& stats);

    GlShaderProgram _ui, _blurPass, _composite;
    GlBlur _blur;
    uint32_t _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
    size_t _vertexCapacity = 0, _indexCapacity = 0;
    Bound _bound = Bound::None;
    // The UI program's last uniform values, so unchanged ones are not sent again.
    bool _distanceField = false;
    float _outlineWidth = -1.0f;
    Color _outlineColor{-1, -1, -1, -1};
    int _uDistanceField = -1, _uOutlineWidth = -1, _uOutlineColor = -1, _uViewProjection = -1;
};

} // namespace Engine::Rendering
