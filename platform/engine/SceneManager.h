#pragma once
#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Scenes by name. A scene is made by a builder that creates its root objects; nothing in it runs
// until the whole scene is built, then every behaviour wakes (Awake for all, then OnEnable for all).
class SceneManager {
public:
    static Scene& GetActiveScene() { return Runtime::Current().ActiveScene(); }
    static void RegisterScene(const std::string& name, std::function<void()> builder) {
        Runtime::Current().RegisterScene(name, std::move(builder));
    }
    // Replaces the loaded scene at the end of the current frame; objects marked to survive stay.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Runtime::Current().LoadSceneAsync(name);
    }
};

template <class T> T* Object::FindObjectOfType(bool includeInactive) {
    for (Scene* scene : Runtime::Current().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> all;
    for (Scene* scene : Runtime::Current().LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            all.insert(all.end(), found.begin(), found.end());
        }
    return all;
}

} // namespace Engine
