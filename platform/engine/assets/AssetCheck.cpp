#include "engine/assets/AssetCheck.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/FileAccess.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetJson.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/DataTemplate.h"
#include "engine/assets/TypeRegistry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Counts the errors logged while it lives.
class ErrorCounter final : public ILogSink {
public:
    ErrorCounter() { Debug::AddSink(this); }
    ~ErrorCounter() override { Debug::RemoveSink(this); }
    void Write(LogLevel level, const std::string&, const Object*) override {
        if (level == LogLevel::Error) ++Count;
    }
    int Count = 0;
};

struct Checks {
    std::vector<AssetCheck::TemplateCheck> Templates; // templates only
    std::vector<AssetCheck::TemplateCheck> Hierarchies; // templates and the objects of scenes
};

Checks& TheChecks() {
    static Checks checks;
    return checks;
}

void RunChecks(const std::vector<AssetCheck::TemplateCheck>& checks, const std::string& path, GameObject& built) {
    for (const auto& check : checks) check(path, built);
}

// Writes `text` next to `file` and renames it over the file, so a crash in between leaves the old
// file whole. The empty result on success; otherwise what went wrong.
std::string ReplaceFile(const fs::path& file, const std::string& text) {
    const fs::path temporary = file.parent_path() / ("." + file.filename().string() + ".fix-" + std::to_string(::getpid()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return "the corrected file could not be written beside it";
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return "the corrected file could not replace it (" + error.message() + ")";
    }
    return {};
}

constexpr int kMaxWrittenDepth = 64;

// How deep arrays and objects nest in `json`, without recursion (the value may be damaged).
int Depth(const nlohmann::json& json) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&json, 0}};
    while (!pending.empty()) {
        auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        if (deepest > kMaxWrittenDepth) return deepest;
        for (const auto& child : *value) pending.push_back({&child, depth + 1});
    }
    return deepest;
}

// Writes the corrections into the file's JSON. Only what reads back as the same JSON, with every
// correction in place, replaces the file.
std::string WriteBack(const std::string& path, const std::vector<DataAsset::Correction>& corrections) {
    LoadContext context(path);
    auto json = ReadAssetJson(path, context);
    context.DiscardProblems(); // the load before this one reported them
    auto file = AssetDatabase::ResolveFile(path);
    if (!json || !file) return "the file could not be read again";
    if (!json->is_object() || !(*json)["fields"].is_object()) return "its \"fields\" are not an object";
    for (const auto& correction : corrections) (*json)["fields"][correction.Field] = *correction.Value;
    // Indented output grows with the square of the nesting: a damaged value nested thousands deep
    // would turn a small file into a huge one.
    if (Depth(*json) > kMaxWrittenDepth) return "it nests values more than " + std::to_string(kMaxWrittenDepth) + " deep";
    const std::string text = JsonText(*json, 2) + '\n';
    std::error_code error;
    const auto before = fs::file_size(*file, error);
    if (!error && text.size() > 4 * before + 65536) return "the corrected file would be far larger than the original";
    nlohmann::json reread = ParseJsonText(text);
    if (reread.is_discarded() || reread != *json) return "the corrected values would not read back as written";
    return ReplaceFile(*file, text);
}

} // namespace

std::string AssetCheck::WithoutPrefix(const std::string& error) {
    const size_t expected = error.rfind("[Assets]: ", 0) == 0 ? error.find(": expected ") : std::string::npos;
    return expected == std::string::npos ? error : error.substr(expected + 2);
}

std::string AssetCheck::ObjectPath(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent())
        path = parent->GetGameObject().Name() + "/" + path;
    return path;
}

void AssetCheck::AddTemplateCheck(TemplateCheck check) { TheChecks().Templates.push_back(std::move(check)); }

void AssetCheck::AddHierarchyCheck(TemplateCheck check) { TheChecks().Hierarchies.push_back(std::move(check)); }

AssetCheck::Result AssetCheck::Run(bool fix) {
    Result result;
    ErrorCounter errors;
    AssetDatabase::Listing listing = AssetDatabase::ListAssetFiles();
    for (const std::string& problem : listing.Problems) Debug::LogError(problem);
    for (const std::string& path : listing.Files) {
        const bool json = path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
        const bool known = json || path.ends_with(".vox");
        if (!known) {
            // Sounds, fonts and other binary files are checked by their loaders when used.
            if (const std::string kind = FileAccess::KindIfNotRegular((fs::path(AssetDatabase::Root()) / path).string()); !kind.empty())
                Debug::LogError("[Assets]: " + path + ": expected a regular file, but it is " + kind);
            continue;
        }
        ++result.Files;
        if (json && path.rfind("scenes/", 0) == 0) {
            LoadContext context(path);
            auto scene = ReadAssetJson(path, context);
            context.ReportProblems();
            if (scene) {
                auto roots = DataTemplate::BuildRoots(path, scene->is_object() ? scene->value("objects", nlohmann::json()) : *scene);
                for (auto& root : roots) RunChecks(TheChecks().Hierarchies, path, *root);
            }
            continue;
        }
        std::string problem;
        const int errorsBefore = errors.Count;
        std::shared_ptr<Asset> asset = AssetDatabase::LoadAny(path, &problem);
        if (!asset) {
            // The file's own problems are already logged; say something when there were none.
            if (errors.Count == errorsBefore && !AssetDatabase::FailedWithReport(path))
                Debug::LogError("[Assets]: " + path + ": expected " + problem);
            continue;
        }
        if (auto* templ = dynamic_cast<DataTemplate*>(asset.get())) {
            const int errorsBeforeBuild = errors.Count;
            bool whole = false;
            std::unique_ptr<GameObject> built = templ->BuildWhole(whole); // problems inside are logged; the copy is dropped
            if (built) {
                RunChecks(TheChecks().Hierarchies, path, *built);
                // A template that did not build whole has had its say: what a module would find in
                // the rest would only repeat it.
                if (whole && errors.Count == errorsBeforeBuild) RunChecks(TheChecks().Templates, path, *built);
            }
        } else if (auto* data = dynamic_cast<DataAsset*>(asset.get())) {
            auto corrections = data->Validate();
            for (const auto& correction : corrections) {
                ++result.Corrections;
                Debug::LogWarning(fmt::format("[Assets]: {0}: field '{1}': {2}; {3} {4}", path, correction.Field, correction.Reason,
                                              fix ? "corrected to" : "would be corrected to (run with --fix)",
                                              JsonText(*correction.Value)));
            }
            if (fix && !corrections.empty())
                if (std::string failure = WriteBack(path, corrections); !failure.empty())
                    Debug::LogError("[Assets]: " + path + ": could not write the corrected values back: " + failure);
        }
    }
    if (result.Files == 0 && listing.Problems.empty())
        Debug::LogError("[Assets]: " + AssetDatabase::Root() + ": expected asset files (.json, .vox), but the folder holds none");
    result.Problems = errors.Count;
    return result;
}

} // namespace Engine
