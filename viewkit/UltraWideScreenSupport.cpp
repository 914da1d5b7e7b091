/*
 * Insets the root of each of the manager's screens on tall displays, turning safe area pixels into
 * the scaler's reference units.
 */
#include "viewkit/UltraWideScreenSupport.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "viewkit/UIBaseCanvas.h"
#include "viewkit/UIBaseManager.h"

namespace Corvane::FrameworkUI {

// Maps 5 from [0, 10] to [100, 200] as 150. Values outside the range are not clamped (15 gives
// 250), and minFrom must differ from maxFrom because their difference is the divisor.
float UltraWideScreenSupport::ToAnotherSystemValue(float currFrom, float minFrom, float maxFrom, float minTo, float maxTo) {
    return (currFrom - minFrom) / (maxFrom - minFrom) * (maxTo - minTo) + minTo;
}

void UltraWideScreenSupport::Fit() {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // The height test comes first to keep the division from a zero height. 1080 by 1920 gives
    // 0.5625 and is left alone.
    if (height <= 0.0f || width / height >= MinimumAspect) return;
    auto* manager = GetComponent<UIBaseManager>();
    if (!manager) return;
    const Engine::Rect safe = Engine::Screen::SafeArea();
    for (const auto& screenRef : manager->Screens()) {
        UIBaseCanvas* screen = screenRef.Get();
        if (!screen) continue;
        Engine::UI::Canvas* canvas = screen->Canvas();
        Engine::UI::CanvasScaler* scaler = canvas ? canvas->GetComponent<Engine::UI::CanvasScaler>() : nullptr;
        Engine::UI::RectTransform* root = screen->Root();
        if (!scaler || !root) continue;
        const float h = scaler->ReferenceResolution().y;
        // With h 1920, height 2400, safe.Y 100 and safe.Height 2160, the bottom inset is 80 and
        // the top one 1920 * 0.05 = 96. Offsets are set, not added, so repeated calls do not
        // accumulate.
        root->SetOffsetMin(Engine::Vector2(0.0f, h * safe.Y / height));
        root->SetOffsetMax(Engine::Vector2(0.0f, -h * ((height - safe.Height) * 0.5f / height)));
    }
}

} // namespace Corvane::FrameworkUI
