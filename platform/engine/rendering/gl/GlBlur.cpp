/*
 * Blurs a framebuffer's colour by shrinking it with a filtered blit into the first of two
 * textures, then drawing across into the second and down again into the first, which is why the
 * result ends up in texture 0. Both textures are kept between calls and reallocated when the
 * reduced size changes. Run turns depth testing and blending off for its passes and puts them back
 * as it found them.
 */
#include "engine/rendering/gl/GlBlur.h"

#include "engine/rendering/gl/GlShaderProgram.h"

#include "engine/rendering/gl/GlApi.h"

#include <algorithm>

namespace Engine::Rendering {

GlBlur::~GlBlur() {
    if (_framebuffers[0]) glDeleteFramebuffers(2, _framebuffers);
    if (_textures[0]) glDeleteTextures(2, _textures);
}

// The names are generated once; a new size only replaces the storage behind them, so Result()
// keeps giving the same texture name after the first run.
void GlBlur::Resize(int width, int height) {
    if (width == _width && height == _height) return;
    if (!_framebuffers[0]) {
        glGenFramebuffers(2, _framebuffers);
        glGenTextures(2, _textures);
    }
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, _textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffers[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textures[i], 0);
    }
    _width = width;
    _height = height;
}

int GlBlur::Run(const GlShaderProgram& pass, uint32_t emptyVertexArray, uint32_t targetFramebuffer, int targetWidth,
                int targetHeight, float size) {
    const int downscale = DownscaleFor(size);
    // With a 1920 by 1080 target and size 6, downscale is 4, the textures are 480 by 270 and tap
    // is 6 / 4 = 1.5 texels. The floor of 1 keeps a tiny target from asking for an empty texture.
    const int width = std::max(1, targetWidth / downscale), height = std::max(1, targetHeight / downscale);
    Resize(width, height);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffers[0]);
    glBlitFramebuffer(0, 0, targetWidth, targetHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);

    GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glViewport(0, 0, width, height);
    pass.Use();
    glBindVertexArray(emptyVertexArray);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(pass.Uniform("u_source"), 0);
    const GLint step = pass.Uniform("u_step");
    // Taps `size` screen pixels apart, in the reduced texture's coordinates.
    const float tap = std::max(size, 0.0f) / static_cast<float>(downscale);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffers[1]);
    glBindTexture(GL_TEXTURE_2D, _textures[0]);
    glUniform2f(step, tap / static_cast<float>(width), 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The roles swap for the second pass because GL leaves the result undefined when a draw
    // samples the texture it is writing to.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffers[0]);
    glBindTexture(GL_TEXTURE_2D, _textures[1]);
    glUniform2f(step, 0.0f, tap / static_cast<float>(height));
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    glViewport(0, 0, targetWidth, targetHeight);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    if (blend) glEnable(GL_BLEND);
    return 2;
}

} // namespace Engine::Rendering
