/*
 * Maps image keys to GL textures and refreshes them on demand. Get asks the UI texture registry
 * for the pixels, compares their version with the one recorded in the entry and calls Upload only
 * when they differ. Upload binds to whichever texture unit is active, so callers select the unit
 * before Get and bind the returned texture themselves. The white texture lives outside the entries
 * and survives Clear.
 */
#include "engine/rendering/gl/GlTextureCache.h"

#include "engine/rendering/ui/UiDrawList.h"

#include "engine/rendering/gl/GlApi.h"

namespace Engine::Rendering {

GlTextureCache::GlTextureCache() {
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; this texture has a single level and would be
    // incomplete without a change.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : _entries) glDeleteTextures(1, &entry.Texture);
    glDeleteTextures(1, &_white);
}

void GlTextureCache::Clear() {
    for (auto& [key, entry] : _entries) glDeleteTextures(1, &entry.Texture);
    _entries.clear();
}

uint32_t GlTextureCache::Get(const std::string& key, int& uploads) {
    if (key.empty()) return _white;
    const UiImagePixels* image = UiTextureRegistry::FindOrLoad(key);
    // The pixel array must cover width times height times channels, as GL reads that much from the
    // pointer: a 4 by 4 image with four channels needs 64 bytes.
    if (!image || image->Width <= 0 || image->Height <= 0 ||
        image->Pixels.size() < static_cast<size_t>(image->Width) * static_cast<size_t>(image->Height) * static_cast<size_t>(image->Channels))
        return _white;
    auto found = _entries.find(key);
    if (found == _entries.end()) found = _entries.emplace(key, Entry{}).first;
    Entry& entry = found->second;
    // A new entry has no texture yet, so it is uploaded even if the image's version is 0.
    if (!entry.Texture || entry.Version != image->Version) {
        Upload(entry, *image);
        ++uploads;
    }
    return entry.Texture;
}

void GlTextureCache::Upload(Entry& entry, const UiImagePixels& image) {
    // A one-channel distance field is read from its red channel. A one-channel picture that is not
    // a distance field is a white mask with that alpha: it is widened to RGBA here, as OpenGL ES 2
    // and WebGL 2 have no texture swizzle to read it so.
    const bool field = image.Channels == 1 && image.DistanceField;
    const bool mask = image.Channels == 1 && !image.DistanceField;
    const GLenum format = field ? GL_RED : GL_RGBA;
    const GLint internal = field ? GL_R8 : GL_RGBA8;
    const uint8_t* pixels = image.Pixels.data();
    if (mask) {
        const size_t count = static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height);
        _expanded.resize(count * 4);
        for (size_t i = 0; i < count; ++i) {
            _expanded[i * 4 + 0] = 255;
            _expanded[i * 4 + 1] = 255;
            _expanded[i * 4 + 2] = 255;
            _expanded[i * 4 + 3] = image.Pixels[i];
        }
        pixels = _expanded.data();
    }
    // Storage is allocated again only if size or format changed; otherwise the pixels are
    // overwritten in place and the sampling parameters set earlier still hold.
    const bool reshape = !entry.Texture || entry.Width != image.Width || entry.Height != image.Height ||
                         entry.Channels != image.Channels || entry.DistanceField != image.DistanceField;
    if (!entry.Texture) glGenTextures(1, &entry.Texture);
    glBindTexture(GL_TEXTURE_2D, entry.Texture);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel image 5 pixels wide
    // would be read as if each row took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (reshape) {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, image.Width, image.Height, 0, format, GL_UNSIGNED_BYTE, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // A distance field must be read at its own resolution; pictures get mipmaps for small sizes.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, image.DistanceField ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.Width, image.Height, format, GL_UNSIGNED_BYTE, pixels);
    }
    // Mipmaps do not follow a change of the base level, so they are rebuilt after each upload,
    // partial path included.
    if (!image.DistanceField) glGenerateMipmap(GL_TEXTURE_2D);
    entry.Version = image.Version;
    entry.Width = image.Width;
    entry.Height = image.Height;
    entry.Channels = image.Channels;
    entry.DistanceField = image.DistanceField;
}

} // namespace Engine::Rendering
