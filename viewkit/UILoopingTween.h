#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/ui/RectTransform.h"
#include "tween/Tween.h"
#include "viewkit/TweenEnums.h"

#include <tuple>

namespace Corvane::FrameworkUI {

// What the three looping decoration tweens share: on creation the element's default value is
// recorded; while the element is enabled a tween runs from the default to the target and loops
// forever; on disable it is killed without completing and the default is put back.
class UILoopingTween : public Engine::Behaviour {
public:
    const Tweens::TweenPtr& TweenInstance() const { return _tweenInstance; }

protected:
    UILoopingTween(float duration, Tweens::Ease ease, Tweens::LoopType loopType)
        : _duration(duration), _ease(ease), _loopType(loopType) {}

    // The concrete tween: records, puts back and tweens its own property.
    virtual void RecordDefault() = 0;
    virtual void ApplyDefault() = 0;
    virtual Tweens::TweenPtr CreateTween() = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The settings every looping tween has, for a concrete class's SerializedFields.
    template <class Derived> static constexpr auto CommonFields() {
        return std::tuple{Engine::MakeField("_duration", static_cast<float Derived::*>(&UILoopingTween::_duration)),
                          Engine::MakeField("_ease", static_cast<Tweens::Ease Derived::*>(&UILoopingTween::_ease)),
                          Engine::MakeField("_loopType", static_cast<Tweens::LoopType Derived::*>(&UILoopingTween::_loopType))};
    }

    float _duration;
    Tweens::Ease _ease;
    Tweens::LoopType _loopType;
    Tweens::TweenPtr _tweenInstance;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
};

} // namespace Corvane::FrameworkUI
