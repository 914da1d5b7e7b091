#pragma once
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "viewkit/UIBaseView.h"

namespace Corvane::FrameworkUI {

// A popup view: a full-screen "Background" (usually a dim) and the "Content" in front of it, its
// two direct children of those names.
class UIPopupView : public UIBaseView {
public:
    // Finds Background and Content first, so the transition finds both, then the base step.
    void Initialize(FrameworkUI::UIBaseCanvas* screen) override;
    Engine::UI::RectTransform* Background() const { return _background.Get(); }
    Engine::UI::RectTransform* Content() const { return _content.Get(); }

private:
    Engine::Ref<Engine::UI::RectTransform> _background;
    Engine::Ref<Engine::UI::RectTransform> _content;
};

} // namespace Corvane::FrameworkUI
