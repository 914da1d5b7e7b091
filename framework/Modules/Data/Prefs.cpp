/*
 * Static wrappers over the player preferences that add no state of their own. Booleans and colours
 * have no stored form there, so they travel as integers and as text.
 */
#include "framework/Modules/Data/Prefs.h"

#include "engine/PlayerPrefs.h"
#include "framework/Modules/Data/HtmlColor.h"

#include <fmt/format.h>

void Prefs::SetInt(std::string_view key, int value) { Engine::PlayerPrefs::SetInt(key, value); }
int Prefs::GetInt(std::string_view key, int deflt) { return Engine::PlayerPrefs::GetInt(key, deflt); }
void Prefs::SetBool(std::string_view key, bool state) { Engine::PlayerPrefs::SetInt(key, state ? 1 : 0); }
bool Prefs::GetBool(std::string_view key, bool deflt) { return Engine::PlayerPrefs::GetInt(key, deflt ? 1 : 0) == 1; }

// Any stored integer other than 1 counts as off, so a stored 5 toggles to true and is rewritten as
// 1.
bool Prefs::ToggleBool(std::string_view key, bool deflt) {
    // The default is the opposite of `deflt`, so that toggling a missing key yields `deflt`.
    bool toggled = Engine::PlayerPrefs::GetInt(key, deflt ? 0 : 1) != 1;
    SetBool(key, toggled);
    return toggled;
}

void Prefs::SetColor(std::string_view key, const Engine::Color& col) {
    Engine::PlayerPrefs::SetString(key, fmt::format("#{}", Ferrokit::Modules::Data::HtmlColor::ToHtmlStringRGBA(col)));
}

Engine::Color Prefs::GetColor(std::string_view key, const Engine::Color& deflt) {
    // The default takes the same path through text as a stored colour, so it too comes back
    // rounded to 255 steps per channel.
    std::string text = Engine::PlayerPrefs::GetString(key, fmt::format("#{}", Ferrokit::Modules::Data::HtmlColor::ToHtmlStringRGBA(deflt)));
    return Ferrokit::Modules::Data::HtmlColor::TryParse(text).value_or(Engine::Color(0, 0, 0, 0));
}
