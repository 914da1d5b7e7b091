#pragma once
#include <string>

namespace Engine {

// Scenes as data: "scenes/<Name>.json" holding {"name": "<Name>", "objects": [node, ...]}.
class SceneAssets {
public:
    // Lets the running engine load any scene by name from the assets folder.
    static void Install();
    static std::string PathOf(const std::string& sceneName) { return "scenes/" + sceneName + ".json"; }
};

} // namespace Engine
