#include "engine/LayerNames.h"

namespace Engine {
namespace {
std::array<std::string, LayerNames::kCount> Defaults() {
    std::array<std::string, LayerNames::kCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Block";
    names[9] = "CollectedBlock";
    return names;
}
std::array<std::string, LayerNames::kCount>& Names() {
    static std::array<std::string, LayerNames::kCount> names = Defaults();
    return names;
}
const std::string kNone;
} // namespace

int LayerNames::Find(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

const std::string& LayerNames::Name(int layer) { return layer >= 0 && layer < kCount ? Names()[layer] : kNone; }

void LayerNames::Set(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

void LayerNames::ResetToDefaults() { Names() = Defaults(); }

} // namespace Engine
