/*
 * Loads the regular and bold UI fonts on the first request and hands out the one that matches the
 * asked weight. Both sit in one function-local static whose Attempted flag is set before loading,
 * so a failed search is not repeated on later calls until Reload clears it.
 */
#include "engine/rendering/ui/Fonts.h"

#include "engine/Log.h"
#include "engine/rendering/ui/FontLocator.h"
#include "engine/rendering/UiTextureRegistry.h"

#include <memory>

namespace Engine::Rendering {
namespace {

struct Faces {
    bool Attempted = false;
    std::unique_ptr<Font> Regular;
    std::unique_ptr<Font> Bold;
};

Faces& TheFaces() {
    static Faces faces;
    return faces;
}

// Returns null on failure and appends the reason to `missing`, so two failed loads end up in one
// message, joined by "; ".
std::unique_ptr<Font> LoadFace(const char* fileName, const char* atlasKey, std::string& missing) {
    auto file = FontLocator::Find(fileName);
    std::string problem;
    std::unique_ptr<Font> font = file ? Font::Load(*file, atlasKey, &problem) : nullptr;
    if (font) return font;
    if (!missing.empty()) missing += "; ";
    missing += file ? std::string(fileName) + ": expected " + problem : std::string(fileName) + " not found";
    return nullptr;
}

} // namespace

const Font* Fonts::Get(bool bold) {
    Faces& faces = TheFaces();
    if (!faces.Attempted) {
        faces.Attempted = true;
        std::string missing;
        faces.Regular = LoadFace(kRegularFile, kRegularAtlasKey, missing);
        faces.Bold = LoadFace(kBoldFile, kBoldAtlasKey, missing);
        if (!missing.empty()) {
            const char* consequence = faces.Regular || faces.Bold ? "; the other face stands in" : "; text is not drawn";
            Debug::LogError("[Fonts]: " + missing + " (searched " + FontLocator::DescribeSearch() + ")" + consequence);
        }
    }
    if (bold) return faces.Bold ? faces.Bold.get() : faces.Regular.get();
    return faces.Regular ? faces.Regular.get() : faces.Bold.get();
}

void Fonts::Reload() {
    Faces& faces = TheFaces();
    // Assigning a fresh value destroys both fonts, so a pointer obtained from Get before this call
    // must not be used after it.
    faces = Faces{};
    UiTextureRegistry::Remove(kRegularAtlasKey);
    UiTextureRegistry::Remove(kBoldAtlasKey);
}

} // namespace Engine::Rendering
