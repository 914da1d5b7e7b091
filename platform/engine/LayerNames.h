#pragma once
#include <array>
#include <string>
#include <string_view>

namespace Engine {

// Names of the 32 object layers. The physics settings asset fills them; these are the defaults.
class LayerNames {
public:
    static constexpr int kCount = 32;
    // The layer with this name, or -1.
    static int Find(std::string_view name);
    static const std::string& Name(int layer);
    static void Set(int layer, std::string name);
    static void ResetToDefaults();
};

} // namespace Engine
