#pragma once
#include "engine/EnumInfo.h"
#include "engine/JsonCodecFwd.h"

#include <map>
#include <string>
#include <utility>

namespace Corvane::Tessaroid::Configs {

// A dictionary keyed by an enumeration, as configuration assets author it: in data, an object
// from value names to entries ({"UIButtonClick": {...}}). A value without an entry is allowed;
// whoever looks it up decides what a missing entry means.
template <Engine::ReflectedEnum Key, class Value> class EnumDictionary {
public:
    // The entry of `key`; null when it has none.
    const Value* Find(Key key) const {
        auto found = _entries.find(key);
        return found != _entries.end() ? &found->second : nullptr;
    }
    bool ContainsKey(Key key) const { return _entries.count(key) != 0; }
    void Set(Key key, Value value) { _entries[key] = std::move(value); }
    void Remove(Key key) { _entries.erase(key); }
    int Count() const { return static_cast<int>(_entries.size()); }

    const std::map<Key, Value>& Entries() const { return _entries; }
    std::map<Key, Value>& Entries() { return _entries; }

private:
    std::map<Key, Value> _entries;
};

} // namespace Corvane::Tessaroid::Configs
