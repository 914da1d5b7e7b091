/*
 * Supplies sprite pixels by key, from PNG files or built-in shapes, and keeps them in
 * UiTextureRegistry. Texture looks there first, then installs the built-ins or asks AssetDatabase,
 * whose ".png" loader decodes the file and stores the pixels under the asset path. The loader and
 * the lookup share one set of failed keys, so a bad picture is not read again for each draw.
 */
#include "engine/rendering/ui/SpriteAssets.h"

#include "engine/FileAccess.h"
#include "engine/Log.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/ui/BuiltinSprites.h"
#include "engine/rendering/UiTextureRegistry.h"

#include <stb/stb_image.h>

#include <cstring>
#include <iterator>
#include <set>

namespace Engine::Rendering {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBuiltinPrefix = "builtin/Sprite/";

// Textures that failed to load: reported once, never retried every frame.
std::set<std::string, std::less<>>& FailedTextures() {
    static std::set<std::string, std::less<>> failed;
    return failed;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::shared_ptr<Asset> LoadPng(const std::string& path, const fs::path& file, LoadContext& context) {
    // 32 MiB. The limit also keeps the byte count within the int that DecodePng passes to
    // stb_image.
    constexpr size_t kMaxPngBytes = size_t(32) << 20;
    ReadResult<std::string> read = FileAccess::Read(file.string(), kMaxPngBytes);
    if (!read) {
        context.AddProblem("", read.Problem());
        FailedTextures().insert(path);
        return nullptr;
    }
    const std::vector<uint8_t> bytes(read->begin(), read->end());
    std::string problem;
    std::optional<UiImagePixels> image = SpriteAssets::DecodePng(bytes, &problem);
    if (!image) {
        context.AddProblem("", problem);
        FailedTextures().insert(path);
        return nullptr;
    }
    // A path that failed before and loads now is usable again. The pixels must be stored before
    // returning, because Texture looks them up right after LoadAny.
    FailedTextures().erase(path);
    UiTextureRegistry::Store(path, std::move(*image));
    return std::make_shared<Sprite>(path);
}

} // namespace

namespace {
// Images asked for by key are decoded (or built) on first use.
const bool g_loadsTextures = [] {
    // Runs during static initialisation, so the loader is set without a call to Install.
    UiTextureRegistry::SetLoader(&SpriteAssets::Texture);
    return true;
}();
} // namespace

void SpriteAssets::Install() {
    BuiltinSprites::Install();
    AssetDatabase::RegisterLoader(".png", LoadPng);
}

// `problem` must not be null; it is written just on failure.
std::optional<UiImagePixels> SpriteAssets::DecodePng(const std::vector<uint8_t>& bytes, std::string* problem) {
    int width = 0, height = 0, channels = 0;
    // The last argument, 4, makes stb_image deliver RGBA whatever the file holds; `channels`
    // receives the file's own count and is not used.
    stbi_uc* pixels = bytes.empty() ? nullptr
                                    : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                                            &height, &channels, 4);
    if (!pixels) {
        const char* reason = bytes.empty() ? "empty file" : stbi_failure_reason();
        *problem = std::string("a valid PNG image (") + (reason ? reason : "unreadable") + ")";
        return std::nullopt;
    }
    UiImagePixels image;
    image.Width = width;
    image.Height = height;
    image.Channels = 4;
    image.Pixels.resize(static_cast<size_t>(width) * height * 4);
    // PNG rows run top to bottom; UI textures keep their bottom row first.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // With height 3, PNG row 0 lands in image row 2 and row 2 in image row 0.
    for (int row = 0; row < height; ++row)
        std::memcpy(&image.Pixels[static_cast<size_t>(height - 1 - row) * rowBytes], pixels + row * rowBytes, rowBytes);
    stbi_image_free(pixels);
    return image;
}

const UiImagePixels* SpriteAssets::Texture(const std::string& key) {
    if (const UiImagePixels* found = UiTextureRegistry::Find(key)) return found;
    if (key.empty() || FailedTextures().count(key)) return nullptr;
    // Installing here lets a built-in key work even when Install has not run yet.
    if (key.compare(0, kBuiltinPrefix.size(), kBuiltinPrefix) == 0) {
        BuiltinSprites::Install();
        return UiTextureRegistry::Find(key);
    }
    // Other keys are neither logged nor remembered as failed.
    if (!EndsWith(key, ".png")) return nullptr;
    std::string problem;
    if (AssetDatabase::LoadAny(key, &problem)) return UiTextureRegistry::Find(key);
    // A decoding problem was reported with its file; a missing file is not, so say it here.
    if (!FailedTextures().count(key)) {
        Debug::LogError("[Assets]: " + key + ": expected " + problem);
        FailedTextures().insert(key);
    }
    return nullptr;
}

} // namespace Engine::Rendering
