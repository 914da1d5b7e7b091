#pragma once
// The OpenGL API the renderer calls. On the desktop libepoxy loads it (desktop GL or GLES alike);
// in the browser the toolchain's own OpenGL ES 3.0 headers map it onto WebGL 2.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>

namespace Engine::Rendering {

// True on an OpenGL ES context (shaders then take the ES version line and precision).
inline bool GlIsEmbeddedContext() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

// A byte offset into the bound buffer, in the pointer form glVertexAttribPointer takes it.
inline const void* GlBufferOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

} // namespace Engine::Rendering
