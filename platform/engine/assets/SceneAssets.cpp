/*
 * Connects scene names to JSON files by giving the runtime a provider that returns a loading
 * function for each scene it finds.
 */
#include "engine/assets/SceneAssets.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetJson.h"
#include "engine/assets/DataTemplate.h"

#include <filesystem>

namespace Engine {

void SceneAssets::Install() {
    Runtime::Current().SetSceneProvider([](const std::string& name) -> std::function<void()> {
        const std::string path = PathOf(name);
        auto file = AssetDatabase::Resolve(path);
        // An empty function stands for a scene that has no file here; the contents are read only
        // when the returned function is called.
        if (!file || !std::filesystem::exists(*file)) return {};
        return [path] {
            LoadContext context(path);
            auto json = ReadAssetJson(path, context);
            context.ReportProblems();
            if (!json) return;
            // Without "objects" a null value is passed on, which BuildRoots reports as a missing
            // list.
            nlohmann::json objects = json->is_object() && json->contains("objects") ? (*json)["objects"] : nlohmann::json();
            // Roots are adopted only after all of them are built and their references resolved.
            for (auto& root : DataTemplate::BuildRoots(path, objects)) GameObject::Adopt(std::move(root), nullptr);
        };
    });
}

} // namespace Engine
