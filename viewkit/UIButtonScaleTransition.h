#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/RectTransform.h"
#include "tween/Tween.h"
#include "viewkit/UIButtonTransition.h"

#include <tuple>

namespace Corvane::FrameworkUI {

// Press feedback: the pressed element shrinks by `scaleOffset` and grows back on release.
class UIButtonScaleTransition : public UIButtonTransition {
public:
    // Records the local scale of `scaleRectTr` (its own rectangle when none is set), then keeps the button.
    void Initialize(UIButton& button) override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;

    const Engine::Vector3& ScaleDefault() const { return scaleDefault; }

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("scaleRectTr", &UIButtonScaleTransition::scaleRectTr),
                          Engine::MakeField("scaleOffset", &UIButtonScaleTransition::scaleOffset),
                          Engine::MakeField("scaleDuration", &UIButtonScaleTransition::scaleDuration)};
    }

private:
    void ScaleTo(const Engine::Vector3& scale);

    Engine::Ref<Engine::UI::RectTransform> scaleRectTr;
    Engine::Vector3 scaleOffset{-0.06f, -0.06f, -0.06f};
    float scaleDuration = 0.1f;
    Engine::Vector3 scaleDefault{1.0f, 1.0f, 1.0f};
    Tweens::TweenPtr _tween;
};

} // namespace Corvane::FrameworkUI
