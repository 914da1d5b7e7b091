/*
 * Registers the UI component types with the type registry: first the widgets through their own
 * group function, then the canvas, layout and rectangle types here. A new type needs a line in one
 * of the two groups.
 */
#include "engine/ui/UiTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypeGroups.h"

namespace Engine {

void RegisterUiTypes() {
    RegisterUiWidgetTypes();
    TypeRegistry::RegisterComponent<UI::RectTransform>();
    TypeRegistry::RegisterComponent<UI::Canvas>();
    TypeRegistry::RegisterComponent<UI::CanvasScaler>();
    TypeRegistry::RegisterComponent<UI::CanvasGroup>();
    TypeRegistry::RegisterComponent<UI::LayoutGroup>();
}

} // namespace Engine
