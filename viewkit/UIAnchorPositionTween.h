#pragma once
#include "engine/Math.h"
#include "viewkit/UILoopingTween.h"

#include <tuple>

namespace Corvane::FrameworkUI {

// Moves its element's anchored position from the recorded one to `_anchorPositionTo` (x and y) and
// starts again.
class UIAnchorPositionTween : public UILoopingTween {
public:
    UIAnchorPositionTween() : UILoopingTween(0.5f, Tweens::Ease::Linear, Tweens::LoopType::Restart) {}

    // x and y of the recorded anchored position, z = 0.
    const Engine::Vector3& DefaultAnchorPosition() const { return _defaultAnchorPosition; }

    static constexpr auto SerializedFields() {
        return std::tuple_cat(std::tuple{Engine::MakeField("_anchorPositionTo", &UIAnchorPositionTween::_anchorPositionTo)},
                              CommonFields<UIAnchorPositionTween>());
    }

protected:
    void RecordDefault() override;
    void ApplyDefault() override;
    Tweens::TweenPtr CreateTween() override;

private:
    Engine::Vector3 _anchorPositionTo{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _defaultAnchorPosition{0.0f, 0.0f, 0.0f};
};

} // namespace Corvane::FrameworkUI
