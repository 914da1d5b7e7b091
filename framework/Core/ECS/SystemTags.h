#pragma once
#include "framework/Core/ECS/SystemTagText.h"

#include <string>
#include <vector>

namespace Ferrokit::Core::ECS {

namespace Detail {
struct SystemTagsMarker {};
} // namespace Detail

// Class marker: the system's tags, by which systems are switched and awaited in groups.
template <SystemTagText... Tags> struct SystemTags : Detail::SystemTagsMarker {
    static std::vector<std::string> Values() { return {std::string(Tags.View())...}; }
};

namespace Detail {
template <SystemTagText... Tags> std::vector<std::string> ReadTags(const SystemTags<Tags...>*) {
    return SystemTags<Tags...>::Values();
}
} // namespace Detail

} // namespace Ferrokit::Core::ECS
