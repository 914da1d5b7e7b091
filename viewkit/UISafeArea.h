#pragma once
#include "engine/Ref.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/Utilities/MBWithLog.h"

namespace Corvane::FrameworkUI {

// Keeps its element inside the part of the screen that no notch or rounded corner covers: on
// creation its anchors become the screen's safe area, as fractions of the screen. Applied once;
// later changes (rotation) are not followed.
class UISafeArea : public Ferrokit::Utilities::MBWithLog {
public:
    void ApplySafeArea(const Engine::Rect& rect);
    const Engine::Rect& SafeAreaRect() const { return _safeAreaRect; }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _panel;
    Engine::Rect _safeAreaRect;
};

} // namespace Corvane::FrameworkUI
