/*
 * Copies the rendered frame from OpenGL into memory and writes it out as a PNG. Rows stay in
 * OpenGL's bottom-first order in the image and are turned only when saving.
 */
#include "engine/rendering/gl/FrameCapture.h"

#include "engine/rendering/gl/GlApi.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace Engine::Rendering {

Color32 FrameImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return Color32{0, 0, 0, 0};
    // Four bytes per pixel, row by row: in an image 10 wide, pixel (2, 1) starts at byte 48.
    const uint8_t* p = &Rgba[(static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4];
    return Color32{p[0], p[1], p[2], p[3]};
}

void FrameCapture::Read(int width, int height, FrameImage& out) {
    out.Width = width > 0 ? width : 0;
    out.Height = height > 0 ? height : 0;
    out.Rgba.resize(static_cast<size_t>(out.Width) * static_cast<size_t>(out.Height) * 4);
    if (out.Rgba.empty()) return;
    // Rows are packed without padding, as the buffer size assumes. The setting stays in force
    // after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.Width, out.Height, GL_RGBA, GL_UNSIGNED_BYTE, out.Rgba.data());
}

bool FrameCapture::SavePng(const FrameImage& image, const std::string& path, std::string* problem) {
    if (image.Empty()) {
        if (problem) *problem = "there is no frame to save";
        return false;
    }
    // Drop alpha (a cleared background may hold any) and turn the rows top-first.
    const size_t width = static_cast<size_t>(image.Width), height = static_cast<size_t>(image.Height);
    std::vector<uint8_t> rgb(width * height * 3);
    for (size_t y = 0; y < height; ++y) {
        // In an image of height 3, output row 0 comes from source row 2.
        const uint8_t* source = &image.Rgba[(height - 1 - y) * width * 4];
        uint8_t* target = &rgb[y * width * 3];
        for (size_t x = 0; x < width; ++x) {
            target[x * 3 + 0] = source[x * 4 + 0];
            target[x * 3 + 1] = source[x * 4 + 1];
            target[x * 3 + 2] = source[x * 4 + 2];
        }
    }
    // Cleared first so that an error left by an earlier call is not reported as the reason for
    // this one.
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.Width, image.Height, 3, rgb.data(), image.Width * 3)) {
        if (problem) *problem = "cannot write \"" + path + "\"" + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

} // namespace Engine::Rendering
