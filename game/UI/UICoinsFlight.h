#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SerializedField.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <tuple>

namespace Corvane::FrameworkUI {
class UIBaseParticles;
}

namespace Corvane::Tessaroid::UI {

// Coins that fly across the screen from one UI element to another, say from a reward to the money
// indicator: a few particles of `_particles` (shown on the UI by a UIParticleImages) travel on
// curves through the view kit's UIBaseParticles.CurveMovement. Placed under the view kit's manager,
// whose particles manager moves them.
class UICoinsFlight : public Engine::Behaviour {
public:
    // Starts a flight from the centre of `from` to the centre of `to`; `landed` is called when the
    // coins arrive. False (and nothing flies) without a particle system or a particles manager.
    bool Fly(const Engine::UI::RectTransform& from, const Engine::UI::RectTransform& to, std::function<void()> landed = {});
    bool IsFlying() const { return _flying; }
    int Count() const { return _count; }
    float FlightDuration() const { return _duration; }

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("_particles", &UICoinsFlight::_particles), MakeField("_count", &UICoinsFlight::_count),
                          MakeField("_duration", &UICoinsFlight::_duration), MakeField("_spread", &UICoinsFlight::_spread),
                          MakeField("_bend", &UICoinsFlight::_bend), MakeField("_coinColor", &UICoinsFlight::_coinColor),
                          MakeField("_landedColor", &UICoinsFlight::_landedColor)};
    }

private:
    Engine::Ref<Engine::ParticleSystem> _particles;
    int _count = 10;
    float _duration = 0.8f;
    float _spread = 170.0f;               // canvas units around the start point
    Engine::Vector2 _bend{60.0f, 520.0f}; // canvas units from the start point to the curve's control point
    Engine::Color _coinColor{1.0f, 0.80f, 0.20f, 1.0f};
    Engine::Color _landedColor{1.0f, 0.93f, 0.55f, 1.0f};
    bool _flying = false;
    // The flight under way, stopped when a new one starts before it has landed.
    Engine::Ref<FrameworkUI::UIBaseParticles> _mover;
    Engine::RoutineHandle _flight;
};

} // namespace Corvane::Tessaroid::UI
