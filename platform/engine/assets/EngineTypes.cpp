/*
 * Enters the engine's components and assets into the type registry, where the template builder
 * looks up the type names it meets in JSON. The registration calls take the classes as template
 * arguments, which is why their headers are all included here. Keeping the list in one function
 * spares the loader from knowing any concrete type.
 */
#include "engine/assets/EngineTypes.h"

#include "engine/assets/AssetCodecs.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/assets/VoxAssets.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/voxel/VoxelGroup.h"
#include "engine/rendering/Material.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/SpawnPool.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/Sprite.h"
#include "engine/rendering/ui/SpriteAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/rendering/MeshRenderer.h"

namespace Engine {

// Has to run before the first template or scene that uses these types is built, because a
// component whose type is not found is reported and left out of its object. A new engine component
// needs its header above and a line here.
void RegisterEngineTypes() {
    TypeRegistry::RegisterAsset<Material>();
    TypeRegistry::RegisterAsset<Sprite>();
    // Sprites, voxel models and audio are set up through Install functions of their own, in
    // addition to the plain registrations.
    Rendering::SpriteAssets::Install();
    TypeRegistry::RegisterComponent<MeshRenderer>();
    TypeRegistry::RegisterComponent<SpawnPool>();
    TypeRegistry::RegisterComponent<VoxelGroup>();
    TypeRegistry::RegisterComponent<Rigidbody>();
    TypeRegistry::RegisterComponent<BoxCollider>();
    TypeRegistry::RegisterAsset<PhysicsSettings>();
    TypeRegistry::RegisterComponent<ParticleSystem>();
    TypeRegistry::RegisterComponent<SpriteRenderer>();
    TypeRegistry::RegisterComponent<Camera>();
    TypeRegistry::RegisterComponent<Light>();
    TypeRegistry::RegisterComponent<UI::OnScreenJoystick>();
    TypeRegistry::RegisterComponent<UI::RectTransform>();
    TypeRegistry::RegisterComponent<UI::Canvas>();
    TypeRegistry::RegisterComponent<UI::CanvasScaler>();
    TypeRegistry::RegisterComponent<UI::CanvasGroup>();
    TypeRegistry::RegisterComponent<UI::Image>();
    TypeRegistry::RegisterComponent<UI::TextLabel>();
    TypeRegistry::RegisterComponent<UI::Button>();
    TypeRegistry::RegisterComponent<UI::LayoutGroup>();
    VoxAssets::Install();
    TypeRegistry::RegisterComponent<Audio::AudioSource>();
    Audio::AudioAssets::Install();
}

} // namespace Engine
