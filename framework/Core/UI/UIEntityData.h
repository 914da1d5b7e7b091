#pragma once
#include "engine/SerializedField.h"
#include "engine/Template.h"

#include <memory>
#include <tuple>

namespace Ferrokit::Core::UI {

// One entry of the UI configuration.
struct UIEntityData {
    // The entity's template; its root carries the UIEntity subclass. An entry without one is skipped.
    std::shared_ptr<Engine::Template> Prefab;
    // True: created within the UI manager's own creation. False: created later, one per frame.
    bool LoadAtStartUp = false;

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("Prefab", &UIEntityData::Prefab),
                          Engine::MakeField("LoadAtStartUp", &UIEntityData::LoadAtStartUp)};
    }
};

} // namespace Ferrokit::Core::UI
