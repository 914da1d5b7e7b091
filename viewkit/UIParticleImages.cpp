/*
 * Mirrors a particle system's particles onto a pool of UI images. Awake settles which system to
 * read, and Sync then matches image i to particle i every frame. The pool grows to the largest
 * particle count seen and does not shrink; spare images are deactivated and reused.
 */
#include "viewkit/UIParticleImages.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::FrameworkUI {

void UIParticleImages::Awake() {
    if (!_particles) _particles = GetComponent<Engine::ParticleSystem>();
    // Its particles are moved by code and shown here: the system itself neither simulates them nor
    // draws them into the scene.
    if (auto* system = _particles.Get()) system->SetEnabled(false);
}

// With the behaviour disabled LateUpdate no longer runs Sync, so the images would stay frozen on
// screen. They are kept, and the next Sync shows those it needs again.
void UIParticleImages::OnDisable() {
    for (const auto& image : _images)
        if (auto* live = image.Get()) live->GetGameObject().SetActive(false);
}

void UIParticleImages::Sync() {
    Engine::ParticleSystem* system = _particles.Get();
    auto* own = GetComponent<Engine::UI::RectTransform>();
    if (!system || !own) return;
    Engine::UI::Canvas* canvas = own->RootCanvas();
    // Falls back to 1 without a canvas or with a factor that is not positive, which also keeps the
    // division below away from zero.
    const float scale = canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    const auto particles = system->Particles();
    while (_images.size() < particles.size()) {
        Engine::GameObject* object = Engine::GameObject::Create("Particle", &GetTransform());
        object->SetLayer(GetGameObject().Layer());
        auto* rect = object->AddComponent<Engine::UI::RectTransform>();
        // Both anchors sit on the parent's (0, 0) corner, so the anchored position is measured
        // from there, as screen pixels are.
        rect->SetAnchors(Engine::Vector2(0.0f, 0.0f), Engine::Vector2(0.0f, 0.0f));
        auto* image = object->AddComponent<Engine::UI::Image>();
        // Keeps the particles from catching pointer events meant for the elements under them.
        image->SetRaycastTarget(false);
        image->SetSprite(_sprite);
        _images.emplace_back(image);
    }
    for (size_t i = 0; i < _images.size(); ++i) {
        Engine::UI::Image* image = _images[i].Get();
        // An image destroyed elsewhere keeps its slot in the pool, so the others stay matched to
        // their indices.
        if (!image) continue;
        // With 5 images and 3 particles, images 0 to 2 are shown and images 3 and 4 are hidden.
        const bool shown = i < particles.size();
        // Switches only on a real change, so a steady particle count causes no activation calls.
        if (image->GetGameObject().ActiveSelf() != shown) image->GetGameObject().SetActive(shown);
        if (!shown) continue;
        const Engine::ParticleSystem::Particle& particle = particles[i];
        auto& rect = image->Rect();
        // Turns pixels into canvas units: at a scale factor of 1.5, a particle at (300, 150) is
        // placed at (200, 100).
        rect.SetAnchoredPosition(Engine::Vector2(particle.Position.x, particle.Position.y) / scale);
        // The same value for width and height, already in canvas units: with `_size` 64, a
        // particle of size 0.5 gives a 32 by 32 image.
        rect.SetSizeDelta(Engine::Vector2(_size * particle.Size));
        image->SetColor(particle.Color);
    }
}

// Reads the state the last Sync left behind and does not update it first. The pointers belong to
// the pool's objects, so use them at once.
std::vector<Engine::UI::Image*> UIParticleImages::ShownImages() const {
    std::vector<Engine::UI::Image*> shown;
    for (const auto& image : _images)
        if (auto* live = image.Get(); live && live->GetGameObject().ActiveSelf()) shown.push_back(live);
    return shown;
}

} // namespace Corvane::FrameworkUI
