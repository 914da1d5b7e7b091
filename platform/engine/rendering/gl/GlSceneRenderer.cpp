/*
 * Turns a gathered queue into GL draws in a fixed order: clear or sky, mesh batches, then sprites.
 * Render first packs the mesh and sprite instances into one stream buffer and remembers the byte
 * offset of each batch, and the draws later point their attributes at those offsets. Initialize
 * must succeed before Render, since it builds the programs, the stream buffer and the sprite quad.
 * Much of the code depends on GL state left by the step before it, so the order of the calls
 * matters.
 */
#include "engine/rendering/gl/GlSceneRenderer.h"

#include "engine/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/gl/GlShaderSources.h"
#include "engine/rendering/gl/GlTextureCache.h"
#include "engine/rendering/gl/RenderStats.h"
#include "engine/rendering/gl/SceneRenderQueue.h"

#include "engine/rendering/gl/GlApi.h"
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace Engine::Rendering {
namespace {

// glUniform3f writes to the program in use, while `program` only supplies the location, so the
// caller must have called Use() on that same program. Alpha is dropped.
void Uniform3(const GlShaderProgram& program, const char* name, const Color& color) {
    glUniform3f(program.Uniform(name), color.r, color.g, color.b);
}

} // namespace

// The names are still zero if Initialize stopped at a shader, hence the checks.
GlSceneRenderer::~GlSceneRenderer() {
    if (_emptyVertexArray) glDeleteVertexArrays(1, &_emptyVertexArray);
    if (_quadArray) glDeleteVertexArrays(1, &_quadArray);
    if (_quadVertices) glDeleteBuffers(1, &_quadVertices);
    if (_quadIndices) glDeleteBuffers(1, &_quadIndices);
}

// Stops at the first shader that does not build, before any vertex array or buffer has been
// generated here.
bool GlSceneRenderer::Initialize(std::string* problem) {
    if (!_lit.Build(GlShaders::Lit.Name, GlShaders::Lit.Vertex, GlShaders::Lit.Fragment, problem)) return false;
    if (!_shade.Build(GlShaders::Shade.Name, GlShaders::Shade.Vertex, GlShaders::Shade.Fragment, problem)) return false;
    if (!_sky.Build(GlShaders::Sky.Name, GlShaders::Sky.Vertex, GlShaders::Sky.Fragment, problem)) return false;
    if (!_sprite.Build(GlShaders::Sprite.Name, GlShaders::Sprite.Vertex, GlShaders::Sprite.Fragment, problem)) return false;
    _instances = std::make_unique<GlStreamBuffer>();
    glGenVertexArrays(1, &_emptyVertexArray);

    // The sprite quad: corners at ±0.5 in the object's XY plane.
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    // Two triangles sharing the diagonal from corner 0 to corner 2. The 16-bit type has to agree
    // with GL_UNSIGNED_SHORT in DrawSprites.
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    glGenVertexArrays(1, &_quadArray);
    glGenBuffers(1, &_quadVertices);
    glGenBuffers(1, &_quadIndices);
    glBindVertexArray(_quadArray);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVertices);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(GlAttribute::Position);
    // Two floats per corner; GL fills in the absent z as 0 and w as 1.
    glVertexAttribPointer(GlAttribute::Position, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), GlBufferOffset(0));
    // Counts through the instance attributes by number, so the locations from InstanceModel to
    // InstanceUvRect must stay contiguous. DrawSprites sets their pointers for each run.
    for (GLuint i = GlAttribute::InstanceModel; i <= GlAttribute::InstanceUvRect; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return true;
}

void GlSceneRenderer::Render(const SceneRenderQueue& queue, const Camera* camera, const Vector2& targetSize, int frame,
                             GlTextureCache& textures, RenderStats& stats) {
    // glClear obeys the depth mask, so writing must be on before the depth buffer is cleared
    // below.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (!camera) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const float aspect = targetSize.y > 0.0f ? targetSize.x / targetSize.y : 1.0f;
    // Matrices apply from the right: world to camera space by the view, then to clip space by the
    // projection.
    const Matrix4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();

    // One upload for every instance of the frame.
    _instances->Reset();
    // Filled in the order of queue.Batches(), so index i in the draw loop finds the offset of
    // batch i.
    _batchOffsets.clear();
    for (const SceneRenderQueue::MeshBatch* batch : queue.Batches())
        _batchOffsets.push_back(_instances->Append(batch->Instances.data(), batch->Instances.size() * sizeof(MeshInstance)));
    const size_t spriteOffset = _instances->Append(queue.Sprites().data(), queue.Sprites().size() * sizeof(SpriteInstance));
    // Comes after the last Append and before the first draw, as the draws read the instances from
    // this buffer.
    _instances->Upload();

    // With a sky the colour is not cleared, because the sky is relied on to paint over what the
    // last frame left.
    if (RenderSettings::Skybox()) {
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky(*camera, viewProjection, stats);
    } else {
        const Color& background = camera->BackgroundColor();
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // DrawSky turns depth testing and culling off, so both are set here rather than before the
    // sky.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The engine's world is left-handed and the view flips it into GL's right-handed camera space,
    // so faces that wind counter-clockwise around their outward normal reach the screen clockwise.
    glFrontFace(GL_CW);
    // Blending for colours already multiplied by their alpha: a source of 0.3 with alpha 0.6 over
    // 1.0 gives 0.3 + 1.0 * 0.4 = 0.7. Set once, it serves the see-through batches and the
    // sprites.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (!queue.Batches().empty()) {
        const Vector3 eye = camera->GetTransform().Position();
        const bool anyShade = std::any_of(queue.Batches().begin(), queue.Batches().end(), [](const SceneRenderQueue::MeshBatch* batch) {
            return batch->Kind == SceneRenderQueue::Blend::Shade;
        });
        // A program keeps its uniform values while another is in use, so setting them once here
        // lets the loop switch programs freely. The work is skipped when no batch needs it.
        if (anyShade) {
            _shade.Use();
            glUniformMatrix4fv(_shade.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform3f(_shade.Uniform("u_cameraPosition"), eye.x, eye.y, eye.z);
            SetFog(_shade);
        }
        // The lit program is made current last, to agree with the starting value of `program`
        // below; otherwise the first lit batch would be drawn without a Use().
        _lit.Use();
        glUniformMatrix4fv(_lit.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3f(_lit.Uniform("u_cameraPosition"), eye.x, eye.y, eye.z);
        SetLighting();
        const GlShaderProgram* program = &_lit;
        // Agrees with the blending and depth mask in force at this point: blending off, depth
        // writes on. The loop touches GL only when this changes, so opaque, opaque, see-through
        // costs one change.
        bool blending = false;
        for (size_t i = 0; i < queue.Batches().size(); ++i) {
            const SceneRenderQueue::MeshBatch& batch = *queue.Batches()[i];
            const GlShaderProgram* wanted = batch.Kind == SceneRenderQueue::Blend::Shade ? &_shade : &_lit;
            if (wanted != program) {
                program = wanted;
                program->Use();
            }
            const bool transparent = batch.Kind != SceneRenderQueue::Blend::Opaque;
            if (transparent != blending) {
                // See-through surfaces blend over what is behind them and hide nothing themselves.
                blending = transparent;
                if (blending) {
                    glEnable(GL_BLEND);
                    glDepthMask(GL_FALSE);
                } else {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                }
            }
            // Bind leaves the mesh's vertex array bound, and the constant colour and the draw
            // below work on it.
            const GlMeshCache::Entry& mesh = _meshes.Bind(batch.Source, frame, _instances->Handle(), _batchOffsets[i], sizeof(MeshInstance));
            // The constant an attribute reads while its array is off is undefined after any draw
            // that sourced it from an array, so it is set again each time it is needed.
            if (!mesh.HasColors) glVertexAttrib4f(GlAttribute::Color, 1.0f, 1.0f, 1.0f, 1.0f);
            // The null pointer means byte 0 of the index buffer recorded in the vertex array, and
            // GL_UNSIGNED_INT matches the 32-bit indices GlMeshCache uploads.
            glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.Instances.size()));
            ++stats.SceneDrawCalls;
        }
    }
    stats.SceneInstances = queue.InstanceCount();

    // Sprites come last so that they are tested against the depth of the opaque meshes and blend
    // over finished colours.
    if (!queue.SpriteRuns().empty()) DrawSprites(queue, viewProjection, spriteOffset, textures, stats);

    // Unbinding keeps later buffer or attribute calls from altering a cached vertex array. Depth
    // writes go back on because see-through batches and sprites leave them off.
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Needs _lit to be in use, as its uniforms are written directly.
void GlSceneRenderer::SetLighting() {
    const Light* light = Light::Directional();
    if (light) {
        const Vector3 direction = light->Direction();
        const Color& color = light->GetColor();
        const float intensity = light->Intensity();
        glUniform3f(_lit.Uniform("u_lightDirection"), direction.x, direction.y, direction.z);
        // Intensity is folded into the colour and not clamped: a channel of 0.5 at intensity 3 is
        // sent as 1.5.
        glUniform3f(_lit.Uniform("u_lightColor"), color.r * intensity, color.g * intensity, color.b * intensity);
    } else {
        // Without a directional light the uniforms are still written, since the program would
        // otherwise keep the light of an earlier frame. Black removes its contribution, and the
        // direction stays a unit vector.
        glUniform3f(_lit.Uniform("u_lightDirection"), 0.0f, -1.0f, 0.0f);
        glUniform3f(_lit.Uniform("u_lightColor"), 0.0f, 0.0f, 0.0f);
    }
    const RenderSettings::AmbientColors ambient = RenderSettings::ResolvedAmbient();
    Uniform3(_lit, "u_ambientSky", ambient.Sky);
    Uniform3(_lit, "u_ambientEquator", ambient.Equator);
    Uniform3(_lit, "u_ambientGround", ambient.Ground);
    SetFog(_lit);
}

void GlSceneRenderer::SetFog(const GlShaderProgram& program) {
    Uniform3(program, "u_fogColor", RenderSettings::FogColor());
    if (RenderSettings::Fog()) {
        const float start = RenderSettings::FogStartDistance(), end = RenderSettings::FogEndDistance();
        // Sends the reciprocal of the fog's depth: start 10 and end 60 give 1 / 50 = 0.02. The
        // floor of 1e-4 prevents a division by zero or a negative scale when the end is not beyond
        // the start.
        glUniform2f(program.Uniform("u_fogRange"), start, 1.0f / std::max(end - start, 1e-4f));
    } else {
        // Fog off is expressed through the same uniform: a start near the top of the float range,
        // beyond any drawn distance, and a zero scale.
        glUniform2f(program.Uniform("u_fogRange"), 3.0e38f, 0.0f);
    }
}

// Dereferences the skybox material, so the caller has to check that there is one, as Render does.
void GlSceneRenderer::DrawSky(const Camera& camera, const Matrix4& viewProjection, RenderStats& stats) {
    const Material& sky = *RenderSettings::Skybox();
    const Color& tint = sky.GetColor();
    // Multiplies a sky colour by the material's tint channel by channel, so 0.5 under a tint of
    // 0.8 becomes 0.4; alpha is forced to 1.
    auto tinted = [&](std::string_view name) {
        const Color c = sky.GetColorProperty(name);
        return Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, 1.0f);
    };
    const float exponent = sky.GetFloat(RenderSettings::kSkyExponent);
    // With testing and writing off, the depth buffer keeps its cleared value and the meshes drawn
    // later cover the sky.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    _sky.Use();
    // The inverse takes clip-space points back to world space; together with the eye position that
    // yields a view direction.
    const Matrix4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(_sky.Uniform("u_inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    const Vector3 eye = camera.GetTransform().Position();
    glUniform3f(_sky.Uniform("u_cameraPosition"), eye.x, eye.y, eye.z);
    Uniform3(_sky, "u_top", tinted(RenderSettings::kSkyTopColor));
    Uniform3(_sky, "u_horizon", tinted(RenderSettings::kSkyHorizonColor));
    Uniform3(_sky, "u_bottom", tinted(RenderSettings::kSkyBottomColor));
    // A zero or negative exponent falls back to 1.
    glUniform1f(_sky.Uniform("u_exponent"), exponent > 0.0f ? exponent : 1.0f);
    // A core profile context refuses to draw without a vertex array bound, even when no attribute
    // is read from one.
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.SceneDrawCalls;
    // Render's batch loop assumes depth writes are on when it starts, so they are restored here.
    glDepthMask(GL_TRUE);
}

// `offset` is the byte position of the frame's first sprite in the instance buffer. Each run is a
// stretch of consecutive sprites sharing a texture, drawn in one instanced call.
void GlSceneRenderer::DrawSprites(const SceneRenderQueue& queue, const Matrix4& viewProjection, size_t offset,
                                  GlTextureCache& textures, RenderStats& stats) {
    // Sprites are seen from both sides, blend, and hide nothing behind or among themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    _sprite.Use();
    glUniformMatrix4fv(_sprite.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(_sprite.Uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_quadArray);
    // The pointers set in the loop take their data from this binding, which is not part of the
    // vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, _instances->Handle());
    constexpr GLsizei stride = sizeof(SpriteInstance);
    for (const SceneRenderQueue::SpriteRun& run : queue.SpriteRuns()) {
        // GL 3.3 and ES 3.0 have no draw call that takes a first instance, so the pointers are
        // moved instead: a run with First 3 starts three SpriteInstance sizes past `offset`.
        const size_t base = offset + run.First * sizeof(SpriteInstance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(GlAttribute::InstanceModel + column, 4, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(base + column * 16));
        // Four matrix columns of 16 bytes put the tint at 64 and the texture rectangle at 80. A
        // change to the layout of SpriteInstance must be repeated in these offsets.
        glVertexAttribPointer(GlAttribute::InstanceTint, 4, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(base + 64));
        glVertexAttribPointer(GlAttribute::InstanceUvRect, 4, GL_FLOAT, GL_FALSE, stride, GlBufferOffset(base + 80));
        // Get takes the upload counter too, so textures sent to the GPU during this pass can show
        // up in the frame's figures.
        glBindTexture(GL_TEXTURE_2D, textures.Get(*run.TextureKey, stats.TextureUploads));
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(run.Count));
        ++stats.SceneDrawCalls;
    }
    stats.Sprites = static_cast<int>(queue.Sprites().size());
    // Only blending is undone here; Render turns depth writes back on after this returns.
    glDisable(GL_BLEND);
}

} // namespace Engine::Rendering
