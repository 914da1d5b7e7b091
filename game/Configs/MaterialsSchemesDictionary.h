#pragma once
#include "engine/JsonCodecFwd.h"
#include "game/Configs/ColorScheme.h"
#include "game/Configs/ColorSchemes.h"

#include <map>
#include <memory>
#include <string>

namespace Corvane::Tessaroid::Configs {

// The look of each colour scheme. A scheme without an entry (or with an empty one) is valid and
// simply has no look.
class MaterialsSchemesDictionary {
public:
    // The look of `scheme`; null when it has none.
    const ColorScheme* Find(ColorSchemes scheme) const {
        auto found = _entries.find(scheme);
        return found != _entries.end() ? found->second.get() : nullptr;
    }
    bool ContainsKey(ColorSchemes scheme) const { return Find(scheme) != nullptr; }
    void Set(ColorSchemes scheme, std::shared_ptr<ColorScheme> look) { _entries[scheme] = std::move(look); }
    void Remove(ColorSchemes scheme) { _entries.erase(scheme); }
    int Count() const { return static_cast<int>(_entries.size()); }

    const std::map<ColorSchemes, std::shared_ptr<ColorScheme>>& Entries() const { return _entries; }

private:
    std::map<ColorSchemes, std::shared_ptr<ColorScheme>> _entries;
};

} // namespace Corvane::Tessaroid::Configs
