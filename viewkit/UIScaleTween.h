#pragma once
#include "engine/Math.h"
#include "viewkit/UILoopingTween.h"

#include <tuple>

namespace Corvane::FrameworkUI {

// Pulses its element's local scale between the recorded scale and `_scaleTo`, there and back.
class UIScaleTween : public UILoopingTween {
public:
    UIScaleTween() : UILoopingTween(0.5f, Tweens::Ease::OutQuad, Tweens::LoopType::Yoyo) {}

    const Engine::Vector3& DefaultScale() const { return _defaultScale; }

    static constexpr auto SerializedFields() {
        return std::tuple_cat(std::tuple{Engine::MakeField("_scaleTo", &UIScaleTween::_scaleTo)}, CommonFields<UIScaleTween>());
    }

protected:
    void RecordDefault() override;
    void ApplyDefault() override;
    Tweens::TweenPtr CreateTween() override;

private:
    Engine::Vector3 _scaleTo{1.1f, 1.1f, 1.1f};
    Engine::Vector3 _defaultScale{1.0f, 1.0f, 1.0f};
};

} // namespace Corvane::FrameworkUI
