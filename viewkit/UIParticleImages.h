#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Corvane::FrameworkUI {

// Shows the live particles of a particle system on the UI: one image per particle, placed at the
// particle's x and y read as screen pixels (z is ignored), in the particle's colour. The element
// must cover its whole canvas (stretched, no offsets). On creation it switches the system's behaviour
// off, so that the system neither simulates its particles nor draws them in the scene: whoever moves
// them (CurveMovement) writes them directly.
class UIParticleImages : public Engine::Behaviour {
public:
    // The images of the particles now, first particle first (for tests and tools).
    std::vector<Engine::UI::Image*> ShownImages() const;
    // Places the images; runs after every frame's updates.
    void Sync();

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_particles", &UIParticleImages::_particles), Engine::MakeField("_sprite", &UIParticleImages::_sprite),
                          Engine::MakeField("_size", &UIParticleImages::_size)};
    }

protected:
    void Awake() override;
    void LateUpdate() override { Sync(); }
    void OnDisable() override;

private:
    Engine::Ref<Engine::ParticleSystem> _particles; // the system on its own object when unset
    std::shared_ptr<Engine::Sprite> _sprite;
    float _size = 64.0f; // canvas units of a particle of size 1
    std::vector<Engine::Ref<Engine::UI::Image>> _images;
};

} // namespace Corvane::FrameworkUI
