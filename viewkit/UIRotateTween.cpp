#include "viewkit/UIRotateTween.h"

#include <memory>

#include "engine/Transform.h"
#include "tween/Shortcuts.h"

namespace Corvane::FrameworkUI {

void UIRotateTween::RecordDefault() { _defaultRotation = GetTransform().LocalEulerAngles(); }

void UIRotateTween::ApplyDefault() { GetTransform().SetLocalEulerAngles(_defaultRotation); }

Tweens::TweenPtr UIRotateTween::CreateTween() {
    // Blends the recorded angles themselves (not the transform's, which read back in [0, 360)), so
    // every loop turns the whole way from the recorded angles to the target.
    Engine::Transform* transform = &GetTransform();
    Engine::Vector3 angles = _defaultRotation;
    auto current = std::make_shared<Engine::Vector3>(angles);
    return Tweens::Tween::To([current] { return *current; },
                             [current, transform](Engine::Vector3 value) {
                                 *current = value;
                                 transform->SetLocalEulerAngles(value);
                             },
                             _rotateTo, _duration)
        ->SetTarget(Engine::Ref<Engine::Object>(transform));
}

} // namespace Corvane::FrameworkUI
