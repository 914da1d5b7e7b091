#pragma once
#include "engine/SerializedField.h"
#include "engine/assets/DataAsset.h"
#include "framework/Core/UI/UIEntityData.h"

#include <tuple>
#include <vector>

namespace Ferrokit::Core::UI {

// The entities the UI manager creates, in creation order within each batch (assets/configs/UIConfig.json).
class UIConfig final : public Engine::DataAsset {
public:
    std::vector<UIEntityData> UIEntities;

    // Edit-time check: an entry whose template's root carries no UIEntity is reported
    // ("[UIConfig]: <template> should contain attached UIWindow script.") and emptied. Entries
    // without template pass. Never run while the game plays.
    std::vector<Correction> Validate() override;

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("UIEntities", &UIConfig::UIEntities)};
    }
};

} // namespace Ferrokit::Core::UI
