/*
 * Repairs the colour scheme configuration in place; Interval is the one field checked, and an
 * empty result means it was kept.
 */
#include "game/Configs/ColorSchemesConfig.h"
#include "engine/Serialization.h"

namespace Corvane::Tessaroid::Configs {

std::vector<Engine::DataAsset::Correction> ColorSchemesConfig::Validate() {
    std::vector<Correction> changes;
    if (Interval < 0) {
        Interval = 0;
        changes.push_back({"Interval", 0, "levels or rounds per change are at least 0"});
    }
    return changes;
}

} // namespace Corvane::Tessaroid::Configs
