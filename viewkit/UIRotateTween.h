#pragma once
#include "engine/Math.h"
#include "viewkit/UILoopingTween.h"

#include <tuple>

namespace Corvane::FrameworkUI {

// Turns its element's local Euler angles from the recorded ones to `_rotateTo`, in the mode that
// turns beyond 360 degrees, and starts again (a spinner).
class UIRotateTween : public UILoopingTween {
public:
    UIRotateTween() : UILoopingTween(0.5f, Tweens::Ease::Linear, Tweens::LoopType::Restart) {}

    const Engine::Vector3& DefaultRotation() const { return _defaultRotation; }

    static constexpr auto SerializedFields() {
        return std::tuple_cat(std::tuple{Engine::MakeField("_rotateTo", &UIRotateTween::_rotateTo)}, CommonFields<UIRotateTween>());
    }

protected:
    void RecordDefault() override;
    void ApplyDefault() override;
    Tweens::TweenPtr CreateTween() override;

private:
    Engine::Vector3 _rotateTo{0.0f, 0.0f, -360.0f};
    Engine::Vector3 _defaultRotation{0.0f, 0.0f, 0.0f};
};

} // namespace Corvane::FrameworkUI
