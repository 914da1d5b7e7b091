#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Names of the 32 object layers, as the current physics settings give them. The physics module
// installs itself as the source; without it no layer has a name.
class LayerNames {
public:
    static constexpr int kCount = 32;
    using FindFunction = int (*)(std::string_view name);
    using NameFunction = const std::string& (*)(int layer);
    static bool SetSource(FindFunction find, NameFunction name);

    // The layer with this name, or -1.
    static int Find(std::string_view name);
    static const std::string& Name(int layer);
};

} // namespace Engine
