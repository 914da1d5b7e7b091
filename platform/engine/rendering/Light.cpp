#include "engine/rendering/Light.h"

#include "engine/ResettableStatic.h"
#include "engine/Transform.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
// Live lights in the order they were enabled, so Directional() costs no scene walk per frame.
ResettableStatic<std::vector<Light*>> g_liveLights;
} // namespace

Light* Light::Directional() {
    for (Light* light : *g_liveLights)
        if (light->Type() == LightType::Directional) return light;
    return nullptr;
}

void Light::OnEnable() { g_liveLights->push_back(this); }

void Light::OnDisable() {
    auto& lights = *g_liveLights;
    lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
}

Vector3 Light::Direction() const { return GetTransform().Forward(); }

} // namespace Engine
