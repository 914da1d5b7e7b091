#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/CanvasGroup.h"
#include "viewkit/TweenEnums.h"
#include "viewkit/UIViewTransition.h"

#include <tuple>

namespace Corvane::FrameworkUI {

class UIPanelView;

// A panel that scales its content in from `hiddenScale` while its own canvas group fades in, and
// back out. Its view must be a panel.
class UIPanelSimpleScaling : public UIViewTransition {
public:
    // `panelView` from the view, `cgContent` found or added on the view's object.
    void Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) override;
    void InitialShowState() override;
    void EndShowState() override;
    void InitialHideState() override;
    void EndHideState() override;
    void Show() override;
    void Hide() override;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple_cat(UIViewTransition::SerializedFields(),
                              std::tuple{MakeField("shownScale", &UIPanelSimpleScaling::shownScale),
                                         MakeField("showEase", &UIPanelSimpleScaling::showEase),
                                         MakeField("hiddenScale", &UIPanelSimpleScaling::hiddenScale),
                                         MakeField("hideEase", &UIPanelSimpleScaling::hideEase)});
    }

private:
    Engine::Transform* ContentTransform() const;

    Engine::Ref<Engine::UI::CanvasGroup> cgContent;
    Engine::Ref<UIPanelView> panelView;
    Engine::Vector3 shownScale{1.0f, 1.0f, 1.0f};
    Tweens::Ease showEase = Tweens::Ease::OutBack;
    Engine::Vector3 hiddenScale{0.3f, 0.3f, 0.3f};
    Tweens::Ease hideEase = Tweens::Ease::OutBack;
};

} // namespace Corvane::FrameworkUI
