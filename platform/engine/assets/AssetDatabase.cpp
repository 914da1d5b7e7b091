/*
 * Turns asset paths into shared objects and remembers both successes and logged failures. TryLoad
 * is the centre: it tries the builtins, the two caches and the paths in progress before it touches
 * a file, then hands JSON to the data asset or template side and other extensions to a registered
 * loader. Problems collect in one LoadContext per file and are reported when that file is done.
 * Root, builtins and loaders belong to the process, while the caches belong to the running engine.
 */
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

#include <map>
#include <set>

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

// Built on the first call, so modules can register loaders and builtins during static
// initialisation in whatever order they start.
AssetSources& Sources() {
    static AssetSources sources;
    return sources;
}

// Gives different spellings one cache key: "a/./b/../c.json" becomes "a/c.json". It works on the
// text alone and follows no links.
std::string Normalize(const std::string& path) { return fs::path(path).lexically_normal().generic_string(); }

// Returns null when "type" is missing or unknown. Other problems are only recorded, and the asset
// is still returned with whatever could be read.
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
    // An unknown key does not stop the load; reporting it makes a misspelt "fields" visible
    // instead of silently ignored.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "type" && it.key() != "fields" && it.key() != "name")
            context.AddProblem(it.key(), "only \"type\", \"name\" and \"fields\" at the top of a data asset");
    std::shared_ptr<Asset> asset = type->CreateAsset();
    if (json.contains("name") && !json["name"].is_string()) context.AddProblem("name", "a text");
    // The stem is taken twice to drop a double extension: "red.material.json" gives
    // "red.material", then "red".
    asset->SetName(json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>()
                                                                    : fs::path(path).stem().stem().string());
    if (json.contains("fields")) {
        // The codecs reached through ReadFields find their context with LoadContext::Current(),
        // not through a parameter, so the scope has to span the whole call.
        LoadContext::Scope scope(context);
        ReadFields(*type, type->Self(asset.get()), json["fields"], context);
    }
    return asset;
}

} // namespace

// Cache keys are relative to the root, so entries from the old folder would answer for files in
// the new one if they were kept.
void AssetDatabase::SetRoot(std::string folder) {
    Sources().Root = std::move(folder);
    ClearCache();
}

const std::string& AssetDatabase::Root() { return Sources().Root; }

// The key includes the dot (".vox"), and registering an extension again replaces its loader.
// TryLoad tests for ".json" first, so a loader under that key is not reached.
void AssetDatabase::RegisterLoader(std::string extension, Loader loader) { Sources().Loaders[std::move(extension)] = std::move(loader); }

// The path is stored as given but looked up in normalised form, so register it already normalised.
// A builtin hides a file of the same path.
void AssetDatabase::RegisterBuiltin(const std::string& path, std::shared_ptr<Asset> asset) { Sources().Builtins[path] = std::move(asset); }

// Drops only the cache's share: assets held elsewhere live on, and the next load of their path
// makes a separate object. Builtins stay.
void AssetDatabase::ClearCache() {
    if (AssetCache* cache = Cache()) {
        cache->Loaded.clear();
        cache->Failed.clear();
    }
}

// An empty result means a problem was added to the context; reporting it is left to the caller.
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
    // Inserts _path, not path, which has been moved from by then.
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
    // Builtins are answered ahead of the cache, so they need no running engine.
    if (auto builtin = sources.Builtins.find(path); builtin != sources.Builtins.end()) return builtin->second;
    AssetCache* cache = Cache();
    if (cache)
        if (auto cached = cache->Loaded.find(path); cached != cache->Loaded.end()) return cached->second;
    if (cache)
        if (auto failed = cache->Failed.find(path); failed != cache->Failed.end()) return Result::Failure(failed->second);
    // If a.json names b.json in a field and b.json names a.json, the inner load of a.json stops
    // here instead of recursing without end. The failure is not cached, because the outer load of
    // a.json may still succeed.
    if (sources.Loading.count(path)) return Result::Failure("an asset that does not refer back to itself, but \"" + path + "\" does");

    // Failures to resolve or find the file are returned without being logged or cached, so each
    // place that names the path reports it itself.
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
        // The mark covers just the reading, where nested loads happen, and is gone before the
        // result is reported and cached.
        LoadingMark mark(sources.Loading, path);
        const std::string extension = file->extension().string();
        try {
            if (extension == ".json") {
                if (auto json = ReadAssetJson(path, context)) {
                    // A "type" key at the top makes the file a data asset; any other object
                    // becomes a template or scene.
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
    // Problems do not by themselves fail the load: a data asset with one bad field is logged here,
    // then cached and returned below.
    context.ReportProblems();
    if (!asset) {
        std::string failure = "a loadable asset at \"" + path + "\"" + (hadProblems ? " (see the errors above)" : "");
        // Remembered only if something was logged. A loader that returns null without a problem is
        // tried again next time, and its failure text still reaches the caller.
        if (cache && hadProblems) cache->Failed[path] = failure;
        return Result::Failure(std::move(failure));
    }
    // Set only after reading, so a loader cannot rely on the asset knowing its path yet.
    asset->_assetPath = path;
    if (asset->Name().empty()) asset->SetName(fs::path(path).stem().string());
    if (cache) cache->Loaded[path] = asset;
    return asset;
}

// `problem` is written only on failure; on success it keeps its old value.
std::shared_ptr<Asset> AssetDatabase::LoadAny(const std::string& path, std::string* problem) {
    auto loaded = TryLoad(path);
    if (loaded) return *loaded;
    if (problem) *problem = loaded.Problem();
    return nullptr;
}

// Without a running engine there is no cache, so this is false even after a failure that was
// logged.
bool AssetDatabase::FailedWithReport(const std::string& path) {
    AssetCache* cache = Cache();
    return cache && cache->Failed.count(Normalize(path)) > 0;
}

void AssetDatabase::LogWrongType(const std::string& path, const std::type_info& expected) {
    Debug::LogError("[Assets]: " + path + ": expected a " + FullTypeName(std::type_index(expected)));
}

// `problem` must not be null. It is set empty when the file's errors are already logged: two
// fields naming the same broken file then both stay empty without repeating them.
std::shared_ptr<Asset> LoadAssetForField(const std::string& path, std::type_index, const std::string& expectedName,
                                         AssetTypeTest isExpected, std::string* problem) {
    std::string why;
    std::shared_ptr<Asset> asset = AssetDatabase::LoadAny(path, &why);
    if (!asset) {
        *problem = AssetDatabase::FailedWithReport(path) ? std::string() : why;
        return nullptr;
    }
    // Only this field is refused; the asset stays cached for fields that expect its real type.
    if (!isExpected(*asset)) {
        *problem = "a " + expectedName + ", but \"" + path + "\" is another kind of asset";
        return nullptr;
    }
    return asset;
}

} // namespace Engine
