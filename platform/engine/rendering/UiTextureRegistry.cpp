/*
 * Holds the images in one process-wide map and leaves loading to an installable function.
 */
#include "engine/rendering/UiTextureRegistry.h"

#include <map>

namespace Engine::Rendering {
namespace {

struct Registry {
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, UiImagePixels, std::less<>> Images;
    uint64_t LastVersion = 0;
    UiTextureRegistry::Loader Load = nullptr;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

const UiImagePixels& UiTextureRegistry::Store(const std::string& key, UiImagePixels image) {
    Registry& registry = TheRegistry();
    // Overwrites any version the caller set. Counting starts at 1, so 0 marks an image that was
    // never stored.
    image.Version = ++registry.LastVersion;
    UiImagePixels& stored = registry.Images[key];
    // Replacing a key reuses its map node: the address stays the same while the contents change.
    stored = std::move(image);
    return stored;
}

const UiImagePixels* UiTextureRegistry::Find(std::string_view key) {
    Registry& registry = TheRegistry();
    auto found = registry.Images.find(key);
    return found != registry.Images.end() ? &found->second : nullptr;
}

const UiImagePixels* UiTextureRegistry::FindOrLoad(const std::string& key) {
    Registry& registry = TheRegistry();
    // An installed loader answers every request, including those for images already stored.
    if (registry.Load) return registry.Load(key);
    return Find(std::string_view(key));
}

void UiTextureRegistry::SetLoader(Loader loader) { TheRegistry().Load = loader; }

void UiTextureRegistry::Remove(std::string_view key) {
    Registry& registry = TheRegistry();
    if (auto found = registry.Images.find(key); found != registry.Images.end()) registry.Images.erase(found);
}

} // namespace Engine::Rendering
