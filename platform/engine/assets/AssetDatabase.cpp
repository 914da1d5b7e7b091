#include "engine/assets/AssetDatabase.h"

#include "engine/Log.h"
#include "engine/FileAccess.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/AssetJson.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/DataTemplate.h"
#include "engine/assets/TypeRegistry.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Where assets come from and how each kind is read: configuration of the process.
struct AssetSources {
    std::string Root = "assets";
    std::map<std::string, std::shared_ptr<Asset>> Builtins;
    std::map<std::string, AssetDatabase::Loader> Loaders;
    std::set<std::string> Loading; // paths being loaded now, to refuse reference cycles
};

// The loaded assets of one engine. Assets are shared and mutable (a colour scheme recolours its
// materials), so each engine starts from the files again and nothing it changed reaches the next one.
struct AssetCache final : RuntimeService {
    static constexpr ServiceSlot kSlot = ServiceSlot::Assets;
    std::map<std::string, std::shared_ptr<Asset>> Loaded;
    std::map<std::string, std::string> Failed; // paths whose problems were logged, and the failure
};

// Without a running engine nothing is cached: every load reads its file.
AssetCache* Cache() { return Runtime::Service<AssetCache>(); }

AssetSources& Sources() {
    static AssetSources sources;
    return sources;
}

std::string Normalize(const std::string& path) { return fs::path(path).lexically_normal().generic_string(); }

std::shared_ptr<Asset> LoadDataAsset(const std::string& path, const nlohmann::json& json, LoadContext& context) {
    if (!json.contains("type") || !json["type"].is_string()) {
        context.AddProblem("type", "the full type name of a data asset");
        return nullptr;
    }
    std::string typeName = json["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->CreateAsset) {
        context.AddProblem("type", "a known data asset type, but \"" + typeName + "\" is not one");
        return nullptr;
    }
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "type" && it.key() != "fields" && it.key() != "name")
            context.AddProblem(it.key(), "only \"type\", \"name\" and \"fields\" at the top of a data asset");
    std::shared_ptr<Asset> asset = type->CreateAsset();
    if (json.contains("name") && !json["name"].is_string()) context.AddProblem("name", "a text");
    asset->SetName(json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>()
                                                                    : fs::path(path).stem().stem().string());
    if (json.contains("fields")) {
        LoadContext::Scope scope(context);
        ReadFields(*type, type->Self(asset.get()), json["fields"], context);
    }
    return asset;
}

} // namespace

void AssetDatabase::SetRoot(std::string folder) {
    Sources().Root = std::move(folder);
    ClearCache();
}

const std::string& AssetDatabase::Root() { return Sources().Root; }

void AssetDatabase::RegisterLoader(std::string extension, Loader loader) { Sources().Loaders[std::move(extension)] = std::move(loader); }

void AssetDatabase::RegisterBuiltin(const std::string& path, std::shared_ptr<Asset> asset) { Sources().Builtins[path] = std::move(asset); }

void AssetDatabase::ClearCache() {
    if (AssetCache* cache = Cache()) {
        cache->Loaded.clear();
        cache->Failed.clear();
    }
}

ReadResult<fs::path> AssetDatabase::ResolveFile(const std::string& path) {
    using Result = ReadResult<fs::path>;
    if (path.empty()) return Result::Failure("an asset path, but it is empty");
    if (path.find('\0') != std::string::npos) return Result::Failure("an asset path without NUL characters");
    fs::path relative(path);
    if (relative.is_absolute() || relative.has_root_name())
        return Result::Failure("a path inside the assets folder, but \"" + path + "\" is absolute");
    fs::path normal = relative.lexically_normal();
    if (normal.empty() || *normal.begin() == "..")
        return Result::Failure("a path inside the assets folder, but \"" + path + "\" leaves it");
    // A package holds no links and nothing outside it: the path names the file as it stands, and
    // stays relative so that the package reader looks inside the package.
    if (FileAccess::CurrentSource() == FileAccess::Source::Package) return (fs::path(Sources().Root) / normal).lexically_normal();
    std::error_code error;
    fs::path root = fs::weakly_canonical(fs::path(Sources().Root), error);
    if (error) return Result::Failure("a readable assets folder (" + error.message() + ")");
    fs::path full = fs::weakly_canonical(root / normal, error);
    if (error) return Result::Failure("a path that can be followed, but \"" + path + "\" cannot (" + error.message() + ")");
    // A link inside the folder must not lead out of it either.
    auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) return Result::Failure("a path inside the assets folder, but \"" + path + "\" leads out of it");
    return full;
}

std::optional<fs::path> AssetDatabase::Resolve(const std::string& path, std::string* problem) {
    auto resolved = ResolveFile(path);
    if (resolved) return *resolved;
    if (problem) *problem = resolved.Problem();
    return std::nullopt;
}

std::optional<nlohmann::json> ReadAssetJson(const std::string& path, LoadContext& context) {
    auto file = AssetDatabase::ResolveFile(path);
    if (!file) {
        context.AddProblem("", file.Problem());
        return std::nullopt;
    }
    auto text = FileAccess::Read(file->string());
    if (!text) {
        context.AddProblem("", text.Problem());
        return std::nullopt;
    }
    // Any JSON exception, not only a parse error: a number too large for a double is out_of_range.
    try {
        return ParseJsonTextOrThrow(*text);
    } catch (const nlohmann::json::exception& e) {
        context.AddProblem("", "valid JSON (" + std::string(e.what()) + ")");
        return std::nullopt;
    }
}

namespace {

// Marks a path as being loaded for as long as it lives, also when loading ends with an exception.
class LoadingMark {
public:
    LoadingMark(std::set<std::string>& loading, std::string path) : _loading(loading), _path(std::move(path)) { _loading.insert(_path); }
    ~LoadingMark() { _loading.erase(_path); }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    std::set<std::string>& _loading;
    std::string _path;
};

} // namespace

ReadResult<std::shared_ptr<Asset>> AssetDatabase::TryLoad(const std::string& rawPath) {
    using Result = ReadResult<std::shared_ptr<Asset>>;
    AssetSources& sources = Sources();
    if (rawPath.find('\0') != std::string::npos) return Result::Failure("an asset path without NUL characters");
    const std::string path = Normalize(rawPath);
    if (auto builtin = sources.Builtins.find(path); builtin != sources.Builtins.end()) return builtin->second;
    AssetCache* cache = Cache();
    if (cache)
        if (auto cached = cache->Loaded.find(path); cached != cache->Loaded.end()) return cached->second;
    if (cache)
        if (auto failed = cache->Failed.find(path); failed != cache->Failed.end()) return Result::Failure(failed->second);
    if (sources.Loading.count(path)) return Result::Failure("an asset that does not refer back to itself, but \"" + path + "\" does");

    auto file = ResolveFile(path);
    if (!file) return Result::Failure(file.Problem());
    if (!FileAccess::Exists(file->string())) return Result::Failure("an existing asset, but \"" + path + "\" does not exist");
    if (const std::string kind = FileAccess::KindIfNotRegular(file->string()); !kind.empty()) {
        // Said once, under the file's own name; the places that name it leave it out quietly.
        LoadContext context(path);
        context.AddProblem("", "a regular file, but it is " + kind);
        context.ReportProblems();
        std::string failure = "a regular file, but \"" + path + "\" is " + kind;
        if (cache) cache->Failed[path] = failure;
        return Result::Failure(std::move(failure));
    }

    LoadContext context(path);
    std::shared_ptr<Asset> asset;
    {
        LoadingMark mark(sources.Loading, path);
        const std::string extension = file->extension().string();
        try {
            if (extension == ".json") {
                if (auto json = ReadAssetJson(path, context)) {
                    if (json->is_object() && json->contains("type")) asset = LoadDataAsset(path, *json, context);
                    else if (json->is_object()) asset = std::make_shared<DataTemplate>(path, std::move(*json));
                    else context.AddProblem("", "a JSON object (a data asset, a template or a scene)");
                }
            } else if (auto loader = sources.Loaders.find(extension); loader != sources.Loaders.end()) {
                asset = loader->second(path, *file, context);
            } else {
                context.AddProblem("", "a known kind of asset file, but \"" + extension + "\" files are not one");
            }
        } catch (const std::exception& e) {
            // Readers report what they find; this is the last guard for a value none of them foresaw.
            asset.reset();
            context.AddProblem(context.FieldPath(), std::string("readable data (") + e.what() + ")");
        }
    }
    const bool hadProblems = context.HasProblems();
    context.ReportProblems();
    if (!asset) {
        std::string failure = "a loadable asset at \"" + path + "\"" + (hadProblems ? " (see the errors above)" : "");
        if (cache && hadProblems) cache->Failed[path] = failure;
        return Result::Failure(std::move(failure));
    }
    asset->_assetPath = path;
    if (asset->Name().empty()) asset->SetName(fs::path(path).stem().string());
    if (cache) cache->Loaded[path] = asset;
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadAny(const std::string& path, std::string* problem) {
    auto loaded = TryLoad(path);
    if (loaded) return *loaded;
    if (problem) *problem = loaded.Problem();
    return nullptr;
}

bool AssetDatabase::FailedWithReport(const std::string& path) {
    AssetCache* cache = Cache();
    return cache && cache->Failed.count(Normalize(path)) > 0;
}

void AssetDatabase::LogWrongType(const std::string& path, const std::type_info& expected) {
    Debug::LogError("[Assets]: " + path + ": expected a " + FullTypeName(std::type_index(expected)));
}

AssetDatabase::Listing AssetDatabase::ListAssetFiles() {
    constexpr int kMaxFolderDepth = 64;
    Listing listing;
    const fs::path root(Sources().Root);
    std::error_code error;
    const fs::path canonicalRoot = fs::canonical(root, error);
    if (error) {
        listing.Problems.push_back("[Assets]: " + root.string() + ": expected a readable assets folder (" + error.message() + ")");
        return listing;
    }
    // Walked by hand: links to folders are not followed (they could loop), and one folder that
    // cannot be read is reported without ending the walk.
    std::vector<std::pair<fs::path, int>> folders{{root, 0}};
    while (!folders.empty()) {
        auto [folder, depth] = folders.back();
        folders.pop_back();
        const std::string folderName = folder == root ? root.string() : fs::relative(folder, root, error).generic_string();
        fs::directory_iterator it(folder, error), end;
        if (error) {
            listing.Problems.push_back("[Assets]: " + folderName + ": expected a readable folder (" + error.message() + ")");
            continue;
        }
        for (; it != end; it.increment(error)) {
            if (error) break;
            const fs::path entry = it->path();
            const std::string relative = entry.lexically_relative(root).generic_string();
            auto problem = [&](const std::string& expected) { listing.Problems.push_back("[Assets]: " + relative + ": expected " + expected); };
            std::error_code statusError;
            const fs::file_status own = fs::symlink_status(entry, statusError);
            if (fs::is_symlink(own)) {
                const fs::path target = fs::canonical(entry, statusError);
                if (statusError) {
                    problem("a link that can be followed (" + statusError.message() + ")");
                    continue;
                }
                auto [rootEnd, targetIt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), target.begin(), target.end());
                if (rootEnd != canonicalRoot.end()) {
                    problem("a link inside the assets folder, but it leads out of it");
                    continue;
                }
                const fs::file_status followed = fs::status(entry, statusError);
                if (fs::is_directory(followed)) {
                    problem("a file or a folder, but it is a link to a folder (links to folders are not followed)");
                    continue;
                }
                if (!fs::is_regular_file(followed)) {
                    problem("a regular file, but it is a link to " + FileAccess::KindIfNotRegular(entry.string()));
                    continue;
                }
                listing.Files.push_back(relative);
            } else if (fs::is_directory(own)) {
                if (depth + 1 > kMaxFolderDepth)
                    problem("folders nested at most " + std::to_string(kMaxFolderDepth) + " deep");
                else
                    folders.push_back({entry, depth + 1});
            } else if (fs::is_regular_file(own)) {
                listing.Files.push_back(relative);
            } else if (statusError) {
                problem("an entry that can be examined (" + statusError.message() + ")");
            } else {
                // A FIFO or device is listed: loading it reports it under its name without opening it.
                listing.Files.push_back(relative);
            }
        }
        if (error) listing.Problems.push_back("[Assets]: " + folderName + ": expected a readable folder (" + error.message() + ")");
    }
    std::sort(listing.Files.begin(), listing.Files.end());
    std::sort(listing.Problems.begin(), listing.Problems.end());
    return listing;
}

std::shared_ptr<Asset> LoadAssetForField(const std::string& path, std::type_index, const std::string& expectedName,
                                         AssetTypeTest isExpected, std::string* problem) {
    std::string why;
    std::shared_ptr<Asset> asset = AssetDatabase::LoadAny(path, &why);
    if (!asset) {
        *problem = AssetDatabase::FailedWithReport(path) ? std::string() : why;
        return nullptr;
    }
    if (!isExpected(*asset)) {
        *problem = "a " + expectedName + ", but \"" + path + "\" is another kind of asset";
        return nullptr;
    }
    return asset;
}

} // namespace Engine
