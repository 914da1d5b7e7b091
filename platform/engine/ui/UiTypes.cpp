#include "engine/ui/UiTypes.h"

#include "engine/Serialization.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

void RegisterUiTypes() {
    TypeRegistry::RegisterComponent<UI::OnScreenJoystick>();
    TypeRegistry::RegisterComponent<UI::RectTransform>();
    TypeRegistry::RegisterComponent<UI::Canvas>();
    TypeRegistry::RegisterComponent<UI::CanvasScaler>();
    TypeRegistry::RegisterComponent<UI::CanvasGroup>();
    TypeRegistry::RegisterComponent<UI::Image>();
    TypeRegistry::RegisterComponent<UI::TextLabel>();
    TypeRegistry::RegisterComponent<UI::Button>();
    TypeRegistry::RegisterComponent<UI::LayoutGroup>();
}

} // namespace Engine
