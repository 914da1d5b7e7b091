/*
 * Registers the components for safe area and tall screen fitting together with the particle ones
 * and PEDestoryTimed, each as its own type, so data can use one without the others.
 */
#include "viewkit/modules/ViewKitTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "viewkit/PEDestoryTimed.h"
#include "viewkit/UIBaseParticles.h"
#include "viewkit/UIParticleImages.h"
#include "viewkit/UISafeArea.h"
#include "viewkit/UltraWideScreenSupport.h"

namespace Corvane::FrameworkUI {

void RegisterViewKitScreenTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<UISafeArea>();
    TypeRegistry::RegisterComponent<UltraWideScreenSupport>();
    TypeRegistry::RegisterComponent<UIBaseParticles>();
    TypeRegistry::RegisterComponent<UIParticleImages>();
    TypeRegistry::RegisterComponent<PEDestoryTimed>();
}

} // namespace Corvane::FrameworkUI
