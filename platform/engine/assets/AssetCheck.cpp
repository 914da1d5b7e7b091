#include "engine/assets/AssetCheck.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/DataTemplate.h"
#include "engine/assets/TypeRegistry.h"

#include <fmt/format.h>

#include <fstream>

namespace Engine {
namespace {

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

AssetCheck::TemplateCheck& TemplateCheckStorage() {
    static AssetCheck::TemplateCheck check;
    return check;
}

bool WriteBack(const std::string& path, const std::vector<DataAsset::Correction>& corrections) {
    LoadContext context(path);
    auto json = AssetDatabase::ReadJson(path, context);
    context.ReportProblems();
    auto file = AssetDatabase::Resolve(path);
    if (!json || !file) return false;
    for (const auto& correction : corrections) (*json)["fields"][correction.Field] = *correction.Value;
    std::ofstream out(*file, std::ios::trunc);
    out << json->dump(2) << '\n';
    return static_cast<bool>(out);
}

} // namespace

void AssetCheck::SetTemplateCheck(TemplateCheck check) { TemplateCheckStorage() = std::move(check); }

AssetCheck::Result AssetCheck::Run(bool fix) {
    Result result;
    ErrorCounter errors;
    for (const std::string& path : AssetDatabase::ListFiles()) {
        const bool json = path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
        const bool known = json || path.ends_with(".vox");
        if (!known) continue; // sounds, fonts and other binary files are checked by their loaders when used
        ++result.Files;
        if (json && path.rfind("scenes/", 0) == 0) {
            LoadContext context(path);
            auto scene = AssetDatabase::ReadJson(path, context);
            context.ReportProblems();
            if (scene) DataTemplate::BuildRoots(path, scene->is_object() ? scene->value("objects", nlohmann::json()) : *scene);
            continue;
        }
        std::string problem;
        const int errorsBefore = errors.Count;
        std::shared_ptr<Asset> asset = AssetDatabase::LoadAny(path, &problem);
        if (!asset) {
            // The file's own problems are already logged; say something when there were none.
            if (errors.Count == errorsBefore) Debug::LogError("[Assets]: " + path + ": expected " + problem);
            continue;
        }
        if (auto* templ = dynamic_cast<DataTemplate*>(asset.get())) {
            std::unique_ptr<GameObject> built = templ->Build(); // problems inside are logged; the copy is dropped
            if (built && TemplateCheckStorage()) TemplateCheckStorage()(path, *built);
        } else if (auto* data = dynamic_cast<DataAsset*>(asset.get())) {
            auto corrections = data->Validate();
            for (const auto& correction : corrections) {
                ++result.Corrections;
                Debug::LogWarning(fmt::format("[Assets]: {0}: field '{1}': {2}; {3} {4}", path, correction.Field, correction.Reason,
                                              fix ? "corrected to" : "would be corrected to (run with --fix)",
                                              correction.Value->dump()));
            }
            if (fix && !corrections.empty() && !WriteBack(path, corrections))
                Debug::LogError("[Assets]: " + path + ": could not write the corrected values back");
        }
    }
    result.Problems = errors.Count;
    return result;
}

} // namespace Engine
