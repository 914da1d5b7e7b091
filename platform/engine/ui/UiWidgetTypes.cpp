/*
 * Registers the widget components, kept in a source of their own so their codecs compile apart
 * from the other UI types. RegisterUiTypes calls it.
 */
#include "engine/ui/UiTypeGroups.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

void RegisterUiWidgetTypes() {
    TypeRegistry::RegisterComponent<UI::OnScreenJoystick>();
    TypeRegistry::RegisterComponent<UI::Image>();
    TypeRegistry::RegisterComponent<UI::TextLabel>();
    TypeRegistry::RegisterComponent<UI::Button>();
}

} // namespace Engine
