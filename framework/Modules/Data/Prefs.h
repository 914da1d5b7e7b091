#pragma once
#include "engine/Math.h"

#include <string_view>

// A small static utility over the preferences store; bools are stored as 1 or 0 and colours as
// "#RRGGBBAA" text.
class Prefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int deflt);
    static void SetBool(std::string_view key, bool state);
    // True only when the stored integer is exactly 1.
    static bool GetBool(std::string_view key, bool deflt);
    // Stores and returns the opposite of the current value; on a missing key the result is `deflt`.
    static bool ToggleBool(std::string_view key, bool deflt);
    static void SetColor(std::string_view key, const Engine::Color& col);
    // Parses the stored text as an HTML colour; transparent black when it cannot be parsed.
    static Engine::Color GetColor(std::string_view key, const Engine::Color& deflt);
};
