#include "framework/Core/UI/UIConfig.h"
#include "framework/Core/UI/TemplateCodec.h"
#include "engine/Serialization.h"

#include "engine/Log.h"
#include "framework/Core/UI/UIEntity.h"
#include "framework/Core/UI/UIEntityTemplate.h"

namespace Ferrokit::Core::UI {

std::vector<Engine::DataAsset::Correction> UIConfig::Validate() {
    std::vector<Correction> corrections;
    for (UIEntityData& entry : UIEntities) {
        if (!entry.Prefab || UIEntityTemplate::RootType<UIEntity>(*entry.Prefab)) continue;
        const std::string name = entry.Prefab->Name();
        // The text names windows for panels too: it is the message authors know.
        Engine::Debug::LogError("[UIConfig]: " + name + " should contain attached UIWindow script.");
        entry.Prefab.reset();
        // The whole list is written back, so each correction carries the list as corrected so far.
        corrections.push_back({"UIEntities", Engine::JsonCodec<std::vector<UIEntityData>>::Write(UIEntities),
                               name + " carries no UIEntity on its root"});
    }
    return corrections;
}

} // namespace Ferrokit::Core::UI
