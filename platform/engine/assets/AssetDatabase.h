#pragma once
#include "engine/ReadResult.h"
#include "engine/assets/Asset.h"
#include "engine/assets/LoadContext.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Loads assets by path relative to the assets folder, once: the same path gives the same object.
// JSON files are data assets ({"type": ..., "fields": {...}}), object templates (a node with
// "components" / "children" / "template") or scenes ({"objects": [...]}); other extensions go to
// the loaders registered for them (".vox" models, sounds). Paths never leave the assets folder.
class AssetDatabase {
public:
    // Loads a file the registry does not know from its extension (".vox"); problems go to the context.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& path, const std::filesystem::path& file,
                                                        LoadContext& context)>;

    static void SetRoot(std::string folder);
    static const std::string& Root();
    static void RegisterLoader(std::string extension, Loader loader);
    // Registers an asset made in code under a path of its own ("builtin/Box").
    static void RegisterBuiltin(const std::string& path, std::shared_ptr<Asset> asset);

    // The file a relative asset path names, or why it names none (absolute, leaves the folder...).
    static ReadResult<std::filesystem::path> ResolveFile(const std::string& path);
    static std::optional<std::filesystem::path> Resolve(const std::string& path, std::string* problem = nullptr);

    // Loads (or returns the cached) asset; logs every problem of the file; the problem text when it
    // cannot be loaded. Never throws because of a file's contents.
    static ReadResult<std::shared_ptr<Asset>> TryLoad(const std::string& path);
    static std::shared_ptr<Asset> LoadAny(const std::string& path, std::string* problem = nullptr);
    // Whether loading `path` failed in this engine with its problems already logged; a later load
    // fails again at once and logs nothing, so each problem of a file is said once.
    static bool FailedWithReport(const std::string& path);
    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        std::shared_ptr<Asset> asset = LoadAny(path);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) LogWrongType(path, typeid(T));
        return typed;
    }

    static void ClearCache();
    // Every file under the root that is not a folder (special files too, so that loading them
    // reports them), relative paths in sorted order, and a line for each entry that cannot be an
    // asset (a link leading out of the folder or in a loop, a folder that cannot be read).
    struct Listing {
        std::vector<std::string> Files;
        std::vector<std::string> Problems;
    };
    static Listing ListAssetFiles();
    static std::vector<std::string> ListFiles() { return ListAssetFiles().Files; }

private:
    static void LogWrongType(const std::string& path, const std::type_info& expected);
};

} // namespace Engine
