/*
 * Marks the behaviour's own scene object as persistent when it awakes.
 */
#include "framework/Utilities/DontDestroyOnSceneLoad.h"

#include "engine/GameObject.h"

namespace Ferrokit::Utilities {

void DontDestroyOnSceneLoad::Awake() { Engine::Object::DontDestroyOnLoad(&GetGameObject()); }

} // namespace Ferrokit::Utilities
