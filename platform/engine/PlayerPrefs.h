#pragma once
#include <string>
#include <string_view>

namespace Engine {

class PrefsStore;

// The static face of the preferences store that game code calls. It works on the store the
// runtime sets; while none is set, on a process-wide store kept in memory only. Main thread only.
class PlayerPrefs {
public:
    // Borrowed: whoever sets a store clears it (null) before destroying it.
    static void SetStore(PrefsStore* store);
    // The store the calls below work on: the one set, or the in-memory one.
    static PrefsStore& Store();

    static bool HasKey(std::string_view key);
    // A missing key, or an entry of another type, gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Flushes the store now; true when its file holds every entry.
    static bool Save();
};

} // namespace Engine
