/*
 * Looks up the mesh renderer on its own object once in Awake, for Renderer to return.
 */
#include "game/Core/GameArea.h"

#include "engine/GameObject.h"
#include "engine/rendering/MeshRenderer.h"

namespace Corvane::Tessaroid::Core {

void GameArea::Awake() { _renderer = Engine::Ref<Engine::MeshRenderer>(GetComponent<Engine::MeshRenderer>()); }

} // namespace Corvane::Tessaroid::Core
