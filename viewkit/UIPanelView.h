#pragma once
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "viewkit/UIBaseView.h"

namespace Corvane::FrameworkUI {

// A panel view: its content is its own rectangle.
class UIPanelView : public UIBaseView {
public:
    void Initialize(FrameworkUI::UIBaseCanvas* screen) override;
    Engine::UI::RectTransform* Content() const { return content.Get(); }

protected:
    Engine::Ref<Engine::UI::RectTransform> content;
};

} // namespace Corvane::FrameworkUI
