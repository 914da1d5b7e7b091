#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

// Layer names and masks of the current physics settings.
class LayerMask {
public:
    // The index of the named layer, -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static std::string LayerToName(int layer);
    // One bit per named layer; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace Engine
