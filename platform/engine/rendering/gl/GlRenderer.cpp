/*
 * Runs one frame in two timed halves: first the scene queue and the UI draw list are built on the
 * CPU, then both are submitted to GL, scene before UI so that the UI lands on top. The scene and
 * UI renderers share the texture cache, the statistics and the scene's empty vertex array.
 */
#include "engine/rendering/gl/GlRenderer.h"

#include "engine/Runtime.h"
#include "engine/rendering/Camera.h"

#include "engine/rendering/gl/GlApi.h"

#include <ctime>

namespace Engine::Rendering {
namespace {

// Caches are swept for meshes and textures that are gone this often.
constexpr int kSweepInterval = 300;

// CPU time used by the calling thread, so time spent blocked, such as waiting on the driver, is
// not counted.
double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

} // namespace

// On failure the half-built renderer is destroyed on return, so the context must still be current
// then.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* problem) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->_scene.Initialize(problem) || !renderer->_uiRenderer.Initialize(problem)) return nullptr;
    renderer->_textures = std::make_unique<GlTextureCache>();
    return renderer;
}

GlRenderer::~GlRenderer() = default;

std::string GlRenderer::DeviceDescription() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "unknown") + ", OpenGL " + (version ? version : "unknown");
}

// _stats.Frame is the frame drawn last, so its meshes survive the sweep.
void GlRenderer::DropCaches() {
    _scene.DropIdleCaches(_stats.Frame);
    _textures->Clear();
}

void GlRenderer::Render(const Vector2& drawableSize) {
    const int frame = Runtime::HasCurrent() ? Runtime::Current().FrameCount() : 0;
    // The draw counters are added to during the frame, so they must start afresh here.
    _stats = RenderStats{};
    _stats.Frame = frame;

    const double start = ThreadMicroseconds();
    const Camera* camera = Camera::Main();
    _queue.Gather(camera, drawableSize.y > 0.0f ? drawableSize.x / drawableSize.y : 1.0f);
    BuildUiDrawList(drawableSize, _ui);
    const double built = ThreadMicroseconds();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(drawableSize.x), static_cast<GLsizei>(drawableSize.y));
    _scene.Render(_queue, camera, drawableSize, frame, *_textures, _stats);
    _uiRenderer.Render(_ui, drawableSize, 0, _scene.EmptyVertexArray(), *_textures, _stats);
    // Sweeping after the draws means the meshes of this frame already carry its number and cannot
    // count as idle.
    if (frame % kSweepInterval == 0) _scene.SweepCaches(frame);
    const double submitted = ThreadMicroseconds();

    _stats.BuildMicroseconds = built - start;
    _stats.SubmitMicroseconds = submitted - built;
    RenderStats::Publish(_stats);
}

} // namespace Engine::Rendering
