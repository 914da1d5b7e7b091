#pragma once
#include "engine/JsonUtility.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <string>
#include <string_view>

namespace Ferrokit::Modules::Data {

// A value of a serializable type kept in the preferences store as its JSON text. A missing key
// gives `noKeyResult`; an entry that does not read as a `U` gives it too, with an error naming the key.
template <class U> U GetSerializedFromPrefs(std::string_view prefKey, U noKeyResult) {
    if (!Engine::PlayerPrefs::HasKey(prefKey)) return noKeyResult;
    std::string text = Engine::PlayerPrefs::GetString(prefKey);
    if (!text.empty())
        if (auto value = Engine::JsonUtility::FromJson<U>(text)) return *value;
    Engine::Debug::LogError("[DataManager]: couldn't get correct data for serializable from key \"" + std::string(prefKey) + "\"");
    return noKeyResult;
}

template <class U> void SetSerializableToPrefs(std::string_view prefKey, const U& value) {
    Engine::PlayerPrefs::SetString(prefKey, Engine::JsonUtility::ToJson(value));
}

} // namespace Ferrokit::Modules::Data
