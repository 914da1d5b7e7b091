/*
 * Sets up a batch of particles around one UI element and lets the view kit's particles manager
 * carry them to another. Fly makes its checks first and returns false before it has touched
 * anything. It then lays out the start and end points in screen space, stops a flight still under
 * way and starts the new one. _flying, _mover and _flight remember that flight for the next call.
 */
#include "game/UI/UICoinsFlight.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "viewkit/UIBaseManager.h"
#include "viewkit/UIBaseParticles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Corvane::Tessaroid::UI {
namespace {

Engine::Vector2 Centre(const Engine::UI::RectTransform& rect) {
    const Engine::Rect area = rect.ScreenRect();
    return {area.X + area.Width * 0.5f, area.Y + area.Height * 0.5f};
}

Engine::Color32 ToColor32(const Engine::Color& color) {
    // Clamping first keeps an out-of-range channel from overflowing the byte: 0.8 becomes 204 and
    // 1.2 becomes 255.
    auto byte = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

} // namespace

bool UICoinsFlight::Fly(const Engine::UI::RectTransform& from, const Engine::UI::RectTransform& to, std::function<void()> landed) {
    Engine::ParticleSystem* system = _particles.Get();
    auto* manager = GetComponentInParent<FrameworkUI::UIBaseManager>();
    FrameworkUI::UIBaseParticles* mover = manager ? manager->ParticlesManager() : nullptr;
    if (!system || !mover || _count <= 0) return false;
    Engine::UI::Canvas* canvas = from.RootCanvas();
    const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;

    // The coins start on a sunflower spiral around the start point (no random draw, so a seeded
    // run stays the same whether or not a flight happens) and all land on the end point.
    const Engine::Vector2 start = Centre(from), end = Centre(to);
    std::vector<Engine::ParticleSystem::Particle> coins;
    std::vector<Engine::Vector3> ends;
    for (int i = 0; i < _count; ++i) {
        // The square root spreads the coins evenly over the disc instead of crowding its middle.
        // With 10 coins, spread 170 and scale 1, the first lies about 38 pixels out and the last
        // about 166.
        const float radius = _spread * scale * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(_count));
        // Each coin is turned about 137.5 degrees further than the one before, so they don't line
        // up in spokes.
        const float angle = static_cast<float>(i) * 2.39996323f;
        Engine::ParticleSystem::Particle coin;
        coin.Position = Engine::Vector3(start.x + radius * std::cos(angle), start.y + radius * std::sin(angle), 0.0f);
        coin.Color = _coinColor;
        coin.Size = 1.0f;
        coin.RemainingLifetime = _duration + 60.0f; // the system is left disabled: nothing counts it down
        coins.push_back(coin);
        ends.emplace_back(end.x, end.y, 0.0f);
    }
    // The old routine must stop before the particles are replaced, or two routines would move the
    // same system.
    if (FrameworkUI::UIBaseParticles* previous = _mover.Get(); previous && _flying) previous->StopCoroutine(_flight);
    system->GetGameObject().SetActive(true); // its UIParticleImages keeps the system itself switched off
    system->SetParticles(coins);
    // Set before CurveMovement is called, so that a landing reported during the call is not
    // overwritten.
    _flying = true;
    Engine::Ref<UICoinsFlight> self(this);
    _mover = mover;
    _flight = mover->CurveMovement(*system, _count, Engine::Vector3(_bend * scale, 0.0f), std::move(ends),
                         std::vector<Engine::Color32>(static_cast<size_t>(_count), ToColor32(_landedColor)), _duration,
                         [self, landed = std::move(landed)] {
                             if (UICoinsFlight* flight = self.Get()) flight->_flying = false;
                             // The callback owns landed, so it is called even if this component
                             // has gone by then.
                             if (landed) landed();
                         });
    return true;
}

} // namespace Corvane::Tessaroid::UI
