/*
 * Builds a fresh detached root on each call and gives it to the caller; without a build function
 * it stays bare.
 */
#include "engine/Template.h"

#include "engine/GameObject.h"

namespace Engine {

CodeTemplate::~CodeTemplate() = default;

std::unique_ptr<GameObject> CodeTemplate::Build() const {
    std::unique_ptr<GameObject> root = GameObject::CreateDetached(_name);
    if (_build) _build(*root);
    return root;
}

} // namespace Engine
