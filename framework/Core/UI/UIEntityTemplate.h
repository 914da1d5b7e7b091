#pragma once
#include "engine/GameObject.h"
#include "engine/Template.h"

#include <optional>
#include <typeindex>

namespace Ferrokit::Core::UI {

// What a template makes, found without placing anything in a scene: the template is built as a
// detached hierarchy (no callback runs on it) and dropped again.
class UIEntityTemplate {
public:
    UIEntityTemplate() = delete;

    // The exact runtime type of the first T on the template's root, or nothing when it carries none.
    template <class T> static std::optional<std::type_index> RootType(const Engine::Template& source) {
        std::unique_ptr<Engine::GameObject> built = source.Build();
        if (!built) return std::nullopt;
        if (T* found = built->GetComponent<T>()) return std::type_index(typeid(*found));
        return std::nullopt;
    }
};

} // namespace Ferrokit::Core::UI
