/*
 * Answers every lookup from whichever physics settings are current at the moment of the call, so a
 * mask kept by the caller does not follow a later change of settings.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsSettings.h"

namespace Engine {

int LayerMask::NameToLayer(std::string_view name) { return PhysicsSettings::Current().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return PhysicsSettings::Current().LayerName(layer); }

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

} // namespace Engine
