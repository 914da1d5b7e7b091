/*
 * Declares the sliding transition and the settings that data can change. The rectangle it moves is
 * found at run time, while the positions and eases are serialized together with the base
 * transition's own fields.
 */
#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/RectTransform.h"
#include "viewkit/TweenEnums.h"
#include "viewkit/UIViewTransition.h"

#include <tuple>

namespace Corvane::FrameworkUI {

// A panel whose content slides in from `hidenAnchoredPosition` and back out. Its view must be a panel.
class UIPanelSimpleMoving : public UIViewTransition {
public:
    void Initialize(UIBaseView& view, Callback endShowingCallback, Callback endHidingCallback) override;
    void InitialShowState() override;
    void EndShowState() override;
    void InitialHideState() override;
    void EndHideState() override;
    void Show() override;
    void Hide() override;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        // The base fields are joined in, so the inherited settings stay editable too. The strings
        // are the keys used in data: renaming one, even to change the spelling of
        // "hidenAnchoredPosition", would stop existing data from matching.
        return std::tuple_cat(UIViewTransition::SerializedFields(),
                              std::tuple{MakeField("shownAnchoredPosition", &UIPanelSimpleMoving::shownAnchoredPosition),
                                         MakeField("showPanelEase", &UIPanelSimpleMoving::showPanelEase),
                                         MakeField("hidenAnchoredPosition", &UIPanelSimpleMoving::hidenAnchoredPosition),
                                         MakeField("hidePanelEase", &UIPanelSimpleMoving::hidePanelEase)});
    }

private:
    // Null until Initialize has run with a view that is a UIPanelView.
    Engine::UI::RectTransform* Content() const { return _content.Get(); }

    // Not serialized; Initialize fills it from the view's object.
    Engine::Ref<Engine::UI::RectTransform> _content;
    Engine::Vector2 shownAnchoredPosition{0.0f, 0.0f};
    Tweens::Ease showPanelEase = Tweens::Ease::InSine;
    // With the defaults the content travels 2048 units along y, from (0, 2048) to (0, 0), and x
    // does not change.
    Engine::Vector2 hidenAnchoredPosition{0.0f, 2048.0f};
    Tweens::Ease hidePanelEase = Tweens::Ease::OutSine;
};

} // namespace Corvane::FrameworkUI
