/*
 * Flies particles of an existing system along curves, with one routine per flight. CurveMovement
 * only packs its arguments into the routine. The routine records the starting state on its first
 * step, then reads the particles step by step, recomputes them from that record and writes them
 * back. When the time is up it places them at their ends, switches the system off and reports
 * through the callback.
 */
#include "viewkit/UIBaseParticles.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Corvane::FrameworkUI {
namespace {

// Owns its end points and colours but only references the system, which may be destroyed in
// mid-flight.
class CurveMovementRoutine final : public Engine::IRoutine {
public:
    CurveMovementRoutine(Engine::ParticleSystem& system, int count, const Engine::Vector3& offset, std::vector<Engine::Vector3> ends,
                         std::vector<Engine::Color32> colors, float duration, std::function<void()> callback)
        : _system(&system), _count(std::max(0, count)), _offset(offset), _ends(std::move(ends)), _colors(std::move(colors)),
          _duration(duration), _callback(std::move(callback)) {}

    bool MoveNext() override {
        Engine::ParticleSystem* system = _system.Get();
        if (!system) return false; // destroyed meanwhile: nothing left to move or to tell
        if (!_started) {
            _started = true;
            // Recorded once, because the steps below overwrite positions and colours. A particle
            // is matched to its start and end by its index in the system's list.
            for (const auto& particle : Live(*system)) {
                _startPositions.push_back(particle.Position);
                _startColors.push_back(particle.Color);
            }
            _elapsed = 0.0f;
        }
        // Time advances after the move: with a duration of 1 and frames of 0.4 the steps run at t
        // = 0, 0.4 and 0.8, and the fourth finishes. A duration of 0 skips this block, and with it
        // the division by zero.
        if (_elapsed < _duration) {
            std::vector<Engine::ParticleSystem::Particle> particles = Live(*system);
            // With no live particles the clock still runs, so the callback still comes.
            if (!particles.empty()) {
                const float t = _elapsed / _duration;
                // Particles beyond the recorded starts are left as they are.
                for (size_t i = 0; i < particles.size() && i < _startPositions.size(); ++i) {
                    const Engine::Vector3 start = _startPositions[i];
                    const Engine::Vector3 control = start + _offset;
                    const Engine::Vector3 end = i < _ends.size() ? _ends[i] : start;
                    const float u = 1.0f - t;
                    // The control point pulls the curve without lying on it: with start y 0,
                    // offset y 10 and end y 0, t = 0.5 gives 0.5 * 10 = 5, half the offset.
                    const Engine::Vector3 point = u * u * start + 2.0f * t * u * control + t * t * end;
                    particles[i].Position = Engine::Vector3(point.x, point.y, 0.0f);
                    const Engine::Color finish = i < _colors.size() ? _colors[i].ToColor() : _startColors[i];
                    particles[i].Color = Engine::Color::Lerp(_startColors[i], finish, t);
                }
                Write(*system, particles);
            }
            _elapsed += Engine::Time::DeltaTime();
            return true;
        }
        std::vector<Engine::ParticleSystem::Particle> particles = Live(*system);
        if (!particles.empty()) {
            for (size_t i = 0; i < particles.size() && i < _ends.size(); ++i) particles[i].Position = _ends[i];
            Write(*system, particles);
        }
        // The callback comes last, so it finds the system stopped and its object inactive, and may
        // start either again.
        system->Stop();
        system->GetGameObject().SetActive(false);
        if (_callback) _callback();
        return false;
    }

private:
    // Up to `_count` of the system's particles, in its order.
    std::vector<Engine::ParticleSystem::Particle> Live(const Engine::ParticleSystem& system) const {
        auto all = system.Particles();
        // The constructor raised a negative `_count` to 0; cast to size_t it would become huge and
        // select every particle.
        const size_t n = std::min(all.size(), static_cast<size_t>(_count));
        return std::vector<Engine::ParticleSystem::Particle>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // Writes the moved particles back in front of the ones the routine does not move.
    void Write(Engine::ParticleSystem& system, const std::vector<Engine::ParticleSystem::Particle>& moved) const {
        auto all = system.Particles();
        std::vector<Engine::ParticleSystem::Particle> out(moved);
        if (all.size() > moved.size()) out.insert(out.end(), all.begin() + static_cast<std::ptrdiff_t>(moved.size()), all.end());
        system.SetParticles(out);
    }

    Engine::Ref<Engine::ParticleSystem> _system;
    int _count;
    Engine::Vector3 _offset;
    std::vector<Engine::Vector3> _ends;
    std::vector<Engine::Color32> _colors;
    float _duration;
    std::function<void()> _callback;
    bool _started = false;
    float _elapsed = 0.0f;
    std::vector<Engine::Vector3> _startPositions;
    std::vector<Engine::Color> _startColors;
};

} // namespace

Engine::RoutineHandle UIBaseParticles::CurveMovement(Engine::ParticleSystem& system, int particlesCount, const Engine::Vector3& offset,
                                                     std::vector<Engine::Vector3> finishPositions,
                                                     std::vector<Engine::Color32> finishColors, float duration,
                                                     std::function<void()> callback) {
    return StartCoroutine(std::make_unique<CurveMovementRoutine>(system, particlesCount, offset, std::move(finishPositions),
                                                                 std::move(finishColors), duration, std::move(callback)));
}

} // namespace Corvane::FrameworkUI
