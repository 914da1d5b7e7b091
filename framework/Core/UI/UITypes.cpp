/*
 * Makes the UI configuration asset and the UI manager component known to the type registry, with
 * one registration call for each.
 */
#include "framework/Core/UI/UITypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/TemplateCodec.h"
#include "framework/Core/UI/UIConfig.h"

namespace Ferrokit::Core::UI {

void RegisterUITypes() {
    Engine::TypeRegistry::RegisterAsset<UIConfig>();
    Engine::TypeRegistry::RegisterComponent<Manager::UIManager>();
}

} // namespace Ferrokit::Core::UI
