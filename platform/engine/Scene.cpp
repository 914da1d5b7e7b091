/*
 * Destroys a scene's roots from last to first, and hands out raw root pointers that the scene
 * still owns.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace Engine {

Scene::~Scene() {
    while (!_roots.empty()) _roots.pop_back();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (auto& root : _roots) roots.push_back(root.get());
    return roots;
}

} // namespace Engine
