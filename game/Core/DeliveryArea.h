#pragma once
#include "engine/Behaviour.h"

#include <memory>

namespace Engine {
class Material;
}

namespace Corvane::Tessaroid::Core {

// Marks on the ground where a target object accepts cubes: a faint pad over the footprint of the
// delivery volume with a brighter border. The marks are children of the trigger, so they go when
// the trigger goes (the object is complete). Added by the trigger itself.
class DeliveryArea : public Engine::Behaviour {
public:
    // Width of the border, world units.
    static constexpr float kBorder = 0.12f;

    static const std::shared_ptr<Engine::Material>& PadMaterial();
    static const std::shared_ptr<Engine::Material>& BorderMaterial();

protected:
    void Start() override;
};

} // namespace Corvane::Tessaroid::Core
