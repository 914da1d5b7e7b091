#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Names of the 32 object layers, as the current physics settings give them.
class LayerNames {
public:
    static constexpr int kCount = 32;
    // The layer with this name, or -1.
    static int Find(std::string_view name);
    static const std::string& Name(int layer);
};

} // namespace Engine
