#pragma once
#include <cstdint>

namespace Engine::Rendering {

class GlShaderProgram;

// Blurs what has been drawn so far: the frame is copied into a reduced-resolution texture, blurred
// across and then down by a nine-tap Gaussian, and left in Result() for the quads that show it.
// `size` spaces the taps in screen pixels, so the blur reaches four times `size` on either side.
class GlBlur {
public:
    GlBlur() = default;
    ~GlBlur();
    GlBlur(const GlBlur&) = delete;
    GlBlur& operator=(const GlBlur&) = delete;

    // Reads the bound draw framebuffer (`targetWidth` × `targetHeight`), which is bound again on
    // return with the full viewport. Returns the number of draw calls made.
    int Run(const GlShaderProgram& pass, uint32_t emptyVertexArray, uint32_t targetFramebuffer, int targetWidth, int targetHeight,
            float size);
    uint32_t Result() const { return _textures[0]; }

    // The reduction of the frame before blurring: more for wide blurs, where the detail is lost anyway.
    static int DownscaleFor(float size) { return size * 4.0f >= 16.0f ? 4 : 2; }

private:
    void Resize(int width, int height);

    uint32_t _framebuffers[2] = {0, 0};
    uint32_t _textures[2] = {0, 0};
    int _width = 0, _height = 0;
};

} // namespace Engine::Rendering
