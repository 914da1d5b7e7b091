#pragma once
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "framework/Core/ManagersCore/Manager.h"
#include "rx/ReactiveProperty.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Ferrokit::Modules::Data {

// Base of a manager that binds reactive properties to entries of the preferences store: each takes
// the stored value (or a default) when bound, and every later change is written back under its key.
// The bindings live in LifetimeDisposables, from initialisation to the next disable. Values stored as
// JSON text are read and written by SerializedPrefs.h, kept apart so that managers need no JSON.
template <class T> class DataManager : public Core::ManagersCore::Manager<T> {
public:
    static int GetIntFromPrefs(std::string_view prefKey, int noKeyValue) {
        return Engine::PlayerPrefs::HasKey(prefKey) ? Engine::PlayerPrefs::GetInt(prefKey) : noKeyValue;
    }
    static float GetFloatFromPrefs(std::string_view prefKey, float noKeyValue) {
        return Engine::PlayerPrefs::HasKey(prefKey) ? Engine::PlayerPrefs::GetFloat(prefKey) : noKeyValue;
    }
    static bool GetBoolFromPrefs(std::string_view prefKey, bool noKeyValue) {
        return Engine::PlayerPrefs::HasKey(prefKey) ? Engine::PlayerPrefs::GetInt(prefKey) != 0 : noKeyValue;
    }
    static std::string GetStringFromPrefs(std::string_view prefKey, std::string_view noKeyResult) {
        return Engine::PlayerPrefs::HasKey(prefKey) ? Engine::PlayerPrefs::GetString(prefKey) : std::string(noKeyResult);
    }
    // The text "-1" (also the default for a missing key) gives `noKeyValue`; anything else must be a
    // decimal 64-bit integer, or the read fails with std::invalid_argument / std::out_of_range.
    static Engine::DateTime GetDateTimeFromPrefs(std::string_view prefKey, Engine::DateTime noKeyValue) {
        std::string text = Engine::PlayerPrefs::GetString(prefKey, "-1");
        if (text == "-1") return noKeyValue;
        size_t used = 0;
        long long binary = std::stoll(text, &used);
        if (used != text.size()) throw std::invalid_argument("String '" + text + "' was not recognized as a valid number.");
        return Engine::DateTime::FromBinary(binary);
    }
    static void SetIntToPrefs(std::string_view prefKey, int value) { Engine::PlayerPrefs::SetInt(prefKey, value); }
    static void SetFloatToPrefs(std::string_view prefKey, float value) { Engine::PlayerPrefs::SetFloat(prefKey, value); }
    static void SetBoolToPrefs(std::string_view prefKey, bool value) { Engine::PlayerPrefs::SetInt(prefKey, value ? 1 : 0); }
    static void SetStringToPrefs(std::string_view prefKey, std::string_view value) {
        Engine::PlayerPrefs::SetString(prefKey, value);
    }
    static void SetDateTimeToPrefs(std::string_view prefKey, const Engine::DateTime& value) {
        Engine::PlayerPrefs::SetString(prefKey, std::to_string(value.ToBinary()));
    }
    void BindIntRP(Rx::ReactiveProperty<int>& property, std::string_view prefKey, int noKeyValue, bool saveOnChange) {
        Bind(property, prefKey, GetIntFromPrefs(prefKey, noKeyValue), saveOnChange, &SetIntToPrefs);
    }
    // As above, with the stored value clamped to [min, max]: a saved value the game cannot use
    // (a negative level, an index past a list) is brought into range with a warning naming the key.
    void BindIntRP(Rx::ReactiveProperty<int>& property, std::string_view prefKey, int noKeyValue, bool saveOnChange, int min,
                   int max) {
        Bind(property, prefKey, ClampedFromPrefs(prefKey, noKeyValue, min, max), saveOnChange, &SetIntToPrefs);
    }
    // Brings a bound property into [min, max] (a range known only later), with the same warning.
    static void ClampToRange(Rx::ReactiveProperty<int>& property, std::string_view prefKey, int min, int max) {
        const int value = property.Value();
        const int clamped = value < min ? min : (value > max ? max : value);
        if (clamped == value) return;
        WarnClamped(prefKey, value, clamped, min, max);
        property.SetValue(clamped);
    }
    void BindFloatRP(Rx::ReactiveProperty<float>& property, std::string_view prefKey, float noKeyValue, bool saveOnChange) {
        Bind(property, prefKey, GetFloatFromPrefs(prefKey, noKeyValue), saveOnChange, &SetFloatToPrefs);
    }
    void BindBoolRP(Rx::ReactiveProperty<bool>& property, std::string_view prefKey, bool noKeyValue, bool saveOnChange) {
        Bind(property, prefKey, GetBoolFromPrefs(prefKey, noKeyValue), saveOnChange, &SetBoolToPrefs);
    }
    void BindStringRP(Rx::ReactiveProperty<std::string>& property, std::string_view prefKey, std::string_view noKeyValue,
                      bool saveOnChange) {
        Bind(property, prefKey, GetStringFromPrefs(prefKey, noKeyValue), saveOnChange,
             [](std::string_view key, const std::string& value) { SetStringToPrefs(key, value); });
    }
    void BindDateTimeRP(Rx::ReactiveProperty<Engine::DateTime>& property, std::string_view prefKey,
                        Engine::DateTime noKeyValue, bool saveOnChange) {
        Bind(property, prefKey, GetDateTimeFromPrefs(prefKey, noKeyValue), saveOnChange, &SetDateTimeToPrefs);
    }

    static void SaveData() { Engine::PlayerPrefs::Save(); }
    // Deletes every entry of the store, the app's and any other code's alike.
    static void ResetData() { Engine::PlayerPrefs::DeleteAll(); }

private:
    static void WarnClamped(std::string_view prefKey, int value, int clamped, int min, int max) {
        Engine::Debug::LogWarning("[DataManager]: saved value " + std::to_string(value) + " of \"" + std::string(prefKey) +
                                  "\" is outside " + std::to_string(min) + ".." + std::to_string(max) + "; using " +
                                  std::to_string(clamped));
    }
    static int ClampedFromPrefs(std::string_view prefKey, int noKeyValue, int min, int max) {
        const int value = GetIntFromPrefs(prefKey, noKeyValue);
        const int clamped = value < min ? min : (value > max ? max : value);
        if (clamped != value) WarnClamped(prefKey, value, clamped, min, max);
        return clamped;
    }

    template <class V, class Write>
    void Bind(Rx::ReactiveProperty<V>& property, std::string_view prefKey, V loaded, bool saveOnChange, Write write) {
        property.SetValue(std::move(loaded));
        // The property hands its value to the new subscriber at once, so the key exists from here on.
        auto subscription = property.Subscribe([key = std::string(prefKey), saveOnChange, write](const V& value) {
            write(key, value);
            if (saveOnChange) Engine::PlayerPrefs::Save();
        });
        this->LifetimeDisposables.Add(subscription);
    }
};

} // namespace Ferrokit::Modules::Data
