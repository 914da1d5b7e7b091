/*
 * Draws a UI draw list with one vertex array and three programs. Initialize must succeed before
 * Render, which uploads all vertices and indices once and then walks the canvases, issuing one
 * indexed draw per command. Blur commands go through DrawBlurred, which blurs first and then draws
 * with the composite program. _bound and the cached uniform values track what GL currently holds,
 * so code that switches programs or sets these uniforms has to update them as well.
 */
#include "engine/rendering/gl/GlUiRenderer.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/gl/GlShaderSources.h"
#include "engine/rendering/gl/GlTextureCache.h"
#include "engine/rendering/gl/RenderStats.h"
#include "engine/rendering/ui/UiDrawList.h"

#include "engine/rendering/gl/GlApi.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace Engine::Rendering {
namespace {

// Sends `bytes` into `buffer`, growing its storage to the next power of two when needed.
void Stream(GLenum target, size_t bytes, const void* data, size_t& capacity) {
    if (bytes > capacity) {
        capacity = 1;
        while (capacity < bytes) capacity *= 2;
    }
    // Storage is replaced even when the size is unchanged, so the driver need not wait for draws
    // still using the old contents.
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace

GlUiRenderer::~GlUiRenderer() {
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
}

bool GlUiRenderer::Initialize(std::string* problem) {
    if (!_ui.Build(GlShaders::Ui.Name, GlShaders::Ui.Vertex, GlShaders::Ui.Fragment, problem)) return false;
    if (!_blurPass.Build(GlShaders::BlurPass.Name, GlShaders::BlurPass.Vertex, GlShaders::BlurPass.Fragment, problem)) return false;
    if (!_composite.Build(GlShaders::BlurComposite.Name, GlShaders::BlurComposite.Vertex, GlShaders::BlurComposite.Fragment, problem))
        return false;
    // Locations are fixed once a program is linked, so those used while looping over commands are
    // looked up only once.
    _uDistanceField = _ui.Uniform("u_distanceField");
    _uOutlineWidth = _ui.Uniform("u_outlineWidth");
    _uOutlineColor = _ui.Uniform("u_outlineColor");
    _uViewProjection = _ui.Uniform("u_viewProjection");

    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The index buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray and before it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    constexpr GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(GlAttribute::Position);
    glVertexAttribPointer(GlAttribute::Position, 3, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(offsetof(UiVertex, Position)));
    glEnableVertexAttribArray(GlAttribute::Uv);
    glVertexAttribPointer(GlAttribute::Uv, 2, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(offsetof(UiVertex, Uv)));
    glEnableVertexAttribArray(GlAttribute::Color);
    glVertexAttribPointer(GlAttribute::Color, 4, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(offsetof(UiVertex, Tint)));
    glBindVertexArray(0);
    return true;
}

void GlUiRenderer::Upload(const UiDrawList& list) {
    glBindVertexArray(_vertexArray);
    // The array buffer binding, unlike the index buffer's, is not part of the vertex array and has
    // to be set again.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    Stream(GL_ARRAY_BUFFER, list.Vertices.size() * sizeof(UiVertex), list.Vertices.data(), _vertexCapacity);
    Stream(GL_ELEMENT_ARRAY_BUFFER, list.Indices.size() * sizeof(uint32_t), list.Indices.data(), _indexCapacity);
}

void GlUiRenderer::UseUi(const Matrix4& viewProjection) {
    if (_bound != Bound::Ui) {
        _ui.Use();
        glUniform1i(_ui.Uniform("u_texture"), 0);
        // The program keeps its uniforms from the last frame, which may have ended on text: the flag
        // the commands are compared against has to be the one the program holds.
        glUniform1i(_uDistanceField, _distanceField ? 1 : 0);
        _bound = Bound::Ui;
    }
    // Sent on every call, since the program may already be bound while the canvas, and with it the
    // matrix, has changed.
    glUniformMatrix4fv(_uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
}

void GlUiRenderer::Render(const UiDrawList& list, const Vector2& targetSize, uint32_t targetFramebuffer, uint32_t emptyVertexArray,
                          GlTextureCache& textures, RenderStats& stats) {
    stats.UiTriangles = static_cast<int>(list.Indices.size() / 3);
    // The triangle count is already recorded here, so an empty list still resets it to zero.
    if (list.Indices.empty() || list.Canvases.empty()) return;
    Upload(list);
    // Other code may have switched programs since the last frame. The outline values below cannot
    // match a real command's, which forces the first comparison to send them; the flag needs no
    // such value because UseUi sends it on binding.
    _bound = Bound::None;
    _distanceField = false;
    _outlineWidth = -1.0f;
    _outlineColor = Color(-1, -1, -1, -1);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    // Screen-space vertices are in pixels with the origin at the bottom left: on an 800 by 600
    // target, (400, 300) lands in the centre.
    const Matrix4 screen = glm::ortho(0.0f, targetSize.x, 0.0f, targetSize.y, -1.0f, 1.0f);
    const float aspect = targetSize.y > 0.0f ? targetSize.x / targetSize.y : 1.0f;

    for (const UiCanvasBatch& canvas : list.Canvases) {
        Matrix4 viewProjection = screen;
        if (canvas.WorldSpace) {
            const Camera* camera = canvas.WorldCamera ? canvas.WorldCamera : Camera::Main();
            // Without its own camera or a main one, a world-space canvas is skipped whole.
            if (!camera) continue;
            viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
            glEnable(GL_DEPTH_TEST);
            // Equal depth passes, so UI lying exactly on a scene surface can still show.
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        // Starts false for each canvas, so the first ordinary command sends that canvas's matrix
        // even if the UI program is still bound.
        bool matrixSet = false;
        for (const UiDrawCommand& command : canvas.Commands) {
            if (command.IndexCount == 0) continue;
            if (command.Blur) {
                DrawBlurred(command, viewProjection, targetSize, targetFramebuffer, emptyVertexArray, textures, stats);
                // The blur leaves the composite program bound, so the next ordinary command has to
                // go through UseUi again.
                matrixSet = false;
                continue;
            }
            if (_bound != Bound::Ui || !matrixSet) {
                UseUi(viewProjection);
                matrixSet = true;
            }
            if (command.DistanceField != _distanceField) {
                _distanceField = command.DistanceField;
                glUniform1i(_uDistanceField, _distanceField ? 1 : 0);
            }
            // Images count as having no outline, so a width left over from text is reset to zero.
            const float outline = command.DistanceField ? command.OutlineWidth : 0.0f;
            if (outline != _outlineWidth) {
                _outlineWidth = outline;
                glUniform1f(_uOutlineWidth, outline);
            }
            // The colour matters only when an outline is drawn. A skipped colour stays out of the
            // cache, so it is still sent when first needed.
            if (outline > 0.0f && !(command.OutlineColor == _outlineColor)) {
                _outlineColor = command.OutlineColor;
                glUniform4f(_uOutlineColor, _outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a);
            }
            glBindTexture(GL_TEXTURE_2D, textures.Get(command.TextureKey, stats.TextureUploads));
            // The last argument is a byte offset into the index buffer: a first index of 6 becomes
            // 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.IndexCount), GL_UNSIGNED_INT,
                           GlBufferOffset(command.FirstIndex * sizeof(uint32_t)));
            ++stats.UiDrawCalls;
        }
    }
    // Depth writes are turned back on because a later depth clear would otherwise have no effect.
    // Face culling stays disabled.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlUiRenderer::DrawBlurred(const UiDrawCommand& command, const Matrix4& viewProjection, const Vector2& targetSize,
                               uint32_t targetFramebuffer, uint32_t emptyVertexArray, GlTextureCache& textures, RenderStats& stats) {
    const int width = static_cast<int>(targetSize.x), height = static_cast<int>(targetSize.y);
    // Runs in the middle of the command loop so that the blur can include the UI drawn before this
    // command.
    stats.UiDrawCalls += _blur.Run(_blurPass, emptyVertexArray, targetFramebuffer, width, height, command.BlurSize);

    _composite.Use();
    _bound = Bound::Composite;
    glUniformMatrix4fv(_composite.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform2f(_composite.Uniform("u_inverseTargetSize"), 1.0f / targetSize.x, 1.0f / targetSize.y);
    glUniform1i(_composite.Uniform("u_texture"), 0);
    glUniform1i(_composite.Uniform("u_blurred"), 1);
    // The blurred frame goes on unit 1 and the image on unit 0. Unit 0 is made active again before
    // Get, which may upload, and for the commands that follow.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _blur.Result());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.Get(command.TextureKey, stats.TextureUploads));
    // The blur was given the empty vertex array, so the one with the UI's vertices and indices is
    // bound again for this draw.
    glBindVertexArray(_vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.IndexCount), GL_UNSIGNED_INT, GlBufferOffset(command.FirstIndex * sizeof(uint32_t)));
    ++stats.UiDrawCalls;
}

} // namespace Engine::Rendering
