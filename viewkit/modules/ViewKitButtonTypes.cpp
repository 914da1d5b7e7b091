/*
 * Registers the button component and its scale and pressed transitions with the type registry; a
 * further button component would get its own line here and its header above.
 */
#include "viewkit/modules/ViewKitTypeGroups.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "viewkit/UIButton.h"
#include "viewkit/UIButtonPressedTransition.h"
#include "viewkit/UIButtonScaleTransition.h"

namespace Corvane::FrameworkUI {

void RegisterViewKitButtonTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<UIButton>();
    TypeRegistry::RegisterComponent<UIButtonScaleTransition>();
    TypeRegistry::RegisterComponent<UIButtonPressedTransition>();
}

} // namespace Corvane::FrameworkUI
