#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Engine {
class MeshRenderer;
}

namespace Corvane::Tessaroid::Core {

// Marks the play area's box; the colour scheme sets its renderer's material.
class GameArea : public Engine::Behaviour {
public:
    Engine::MeshRenderer* Renderer() const { return _renderer.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::MeshRenderer> _renderer;
};

} // namespace Corvane::Tessaroid::Core
