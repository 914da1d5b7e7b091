#pragma once
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/RectTransform.h"
#include "tween/Tween.h"
#include "viewkit/UIButtonTransition.h"

#include <tuple>

namespace Corvane::FrameworkUI {

// Press feedback: the `forward` element sinks by `offset` (canvas units) and comes back on release.
class UIButtonPressedTransition : public UIButtonTransition {
public:
    // Records the anchored position of `forward` (its own rectangle when none is set), then keeps the button.
    void Initialize(UIButton& button) override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;

    const Engine::Vector2& AnchoredPositionDefault() const { return anchoredPositionDefault; }

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("forward", &UIButtonPressedTransition::forward),
                          Engine::MakeField("offset", &UIButtonPressedTransition::offset),
                          Engine::MakeField("duration", &UIButtonPressedTransition::duration)};
    }

private:
    void MoveTo(const Engine::Vector2& position);

    Engine::Ref<Engine::UI::RectTransform> forward;
    Engine::Vector2 offset{0.0f, 10.0f};
    float duration = 0.08f;
    Engine::Vector2 anchoredPositionDefault{0.0f, 0.0f};
    Tweens::TweenPtr _tween;
};

} // namespace Corvane::FrameworkUI
