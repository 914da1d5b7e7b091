#include "engine/assets/AssetDatabase.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"
#include "engine/assets/AssetCodecs.h"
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
struct Database {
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
};

// Without a running engine nothing is cached: every load reads its file.
AssetCache* Cache() { return Runtime::Service<AssetCache>(); }

Database& Db() {
    static Database database;
    return database;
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
    Db().Root = std::move(folder);
    ClearCache();
}

const std::string& AssetDatabase::Root() { return Db().Root; }

void AssetDatabase::RegisterLoader(std::string extension, Loader loader) { Db().Loaders[std::move(extension)] = std::move(loader); }

void AssetDatabase::RegisterBuiltin(const std::string& path, std::shared_ptr<Asset> asset) { Db().Builtins[path] = std::move(asset); }

void AssetDatabase::ClearCache() {
    if (AssetCache* cache = Cache()) cache->Loaded.clear();
}

std::optional<fs::path> AssetDatabase::Resolve(const std::string& path, std::string* problem) {
    auto refuse = [&](std::string why) -> std::optional<fs::path> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    if (path.empty()) return refuse("an asset path, but it is empty");
    fs::path relative(path);
    if (relative.is_absolute() || relative.has_root_name())
        return refuse("a path inside the assets folder, but \"" + path + "\" is absolute");
    fs::path normal = relative.lexically_normal();
    if (normal.empty() || *normal.begin() == "..")
        return refuse("a path inside the assets folder, but \"" + path + "\" leaves it");
    fs::path root = fs::weakly_canonical(fs::path(Db().Root));
    fs::path full = fs::weakly_canonical(root / normal);
    // A link inside the folder must not lead out of it either.
    auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) return refuse("a path inside the assets folder, but \"" + path + "\" leads out of it");
    return full;
}

std::optional<nlohmann::json> AssetDatabase::ReadJson(const std::string& path, LoadContext& context) {
    std::string problem;
    auto file = Resolve(path, &problem);
    if (!file) {
        context.AddProblem("", problem);
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        context.AddProblem("", "an existing readable file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        context.AddProblem("", "valid JSON (" + std::string(e.what()) + ")");
        return std::nullopt;
    }
}

std::shared_ptr<Asset> AssetDatabase::LoadAny(const std::string& rawPath, std::string* problem) {
    Database& db = Db();
    const std::string path = Normalize(rawPath);
    if (auto builtin = db.Builtins.find(path); builtin != db.Builtins.end()) return builtin->second;
    AssetCache* cache = Cache();
    if (cache)
        if (auto cached = cache->Loaded.find(path); cached != cache->Loaded.end()) return cached->second;
    auto fail = [&](std::string why) -> std::shared_ptr<Asset> {
        if (problem) *problem = std::move(why);
        return nullptr;
    };
    if (db.Loading.count(path)) return fail("an asset that does not refer back to itself, but \"" + path + "\" does");

    std::string resolveProblem;
    auto file = Resolve(path, &resolveProblem);
    if (!file) return fail(resolveProblem);
    if (!fs::exists(*file)) return fail("an existing asset, but \"" + path + "\" does not exist");

    LoadContext context(path);
    db.Loading.insert(path);
    std::shared_ptr<Asset> asset;
    const std::string extension = file->extension().string();
    if (extension == ".json") {
        if (auto json = ReadJson(path, context)) {
            if (json->is_object() && json->contains("type")) asset = LoadDataAsset(path, *json, context);
            else if (json->is_object()) asset = std::make_shared<DataTemplate>(path, std::move(*json));
            else context.AddProblem("", "a JSON object (a data asset, a template or a scene)");
        }
    } else if (auto loader = db.Loaders.find(extension); loader != db.Loaders.end()) {
        asset = loader->second(path, *file, context);
    } else {
        context.AddProblem("", "a known kind of asset file, but \"" + extension + "\" files are not one");
    }
    db.Loading.erase(path);
    const bool hadProblems = context.HasProblems();
    context.ReportProblems();
    if (!asset) return fail("a loadable asset at \"" + path + "\"" + (hadProblems ? " (see the errors above)" : ""));
    asset->_assetPath = path;
    if (asset->Name().empty()) asset->SetName(fs::path(path).stem().string());
    if (cache) cache->Loaded[path] = asset;
    return asset;
}

void AssetDatabase::LogWrongType(const std::string& path, const std::type_info& expected) {
    Debug::LogError("[Assets]: " + path + ": expected a " + FullTypeName(std::type_index(expected)));
}

std::vector<std::string> AssetDatabase::ListFiles() {
    std::vector<std::string> files;
    fs::path root(Db().Root);
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::shared_ptr<Asset> LoadAssetForField(const std::string& path, std::type_index, const std::string& expectedName,
                                         std::function<bool(const Asset&)> isExpected, std::string* problem) {
    std::string why;
    std::shared_ptr<Asset> asset = AssetDatabase::LoadAny(path, &why);
    if (!asset) {
        *problem = why;
        return nullptr;
    }
    if (!isExpected(*asset)) {
        *problem = "a " + expectedName + ", but \"" + path + "\" is another kind of asset";
        return nullptr;
    }
    return asset;
}

} // namespace Engine
