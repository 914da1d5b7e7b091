/*
 * Loads the cube colours and the level list from JSON in the assets folder and writes the list
 * back. The functions return an empty string on success and otherwise a message naming the file.
 * AddToLevelList relies on a document that ReadLevelList has accepted, as it looks up the list
 * without checking it again.
 */
#include "LevelFiles.h"

#include "LevelMaker.h"

#include "engine/FileAccess.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Voxgen {

namespace fs = std::filesystem;

std::string LoadCubeColors(const fs::path& assets, std::vector<CubeColor>& colors) {
    for (const std::string& name : LevelMaker::CubeColorNames()) {
        const fs::path path = assets / MaterialPath(name);
        const Engine::ReadResult<std::string> text = Engine::FileAccess::Read(path.string());
        Json json = text ? Json::parse(*text, nullptr, false) : Json();
        // If the colour is missing, operator[] adds it as null to this local copy, and the array
        // test below then refuses it.
        const Json* color = json.is_object() && json.contains("fields") ? &json["fields"]["color"] : nullptr;
        if (!text || !color || !color->is_array() || color->size() < 3 || !(*color)[0].is_number() || !(*color)[1].is_number() ||
            !(*color)[2].is_number())
            return fmt::format("'{}' is not a cube material with a colour [r, g, b, a]", path.string());
        // Clamping before scaling keeps the cast from wrapping: 0.5 gives 127.5, rounded to 128,
        // and 1.2 gives 255.
        auto channel = [&](size_t i) { return uint8_t(std::lround(std::clamp((*color)[i].get<double>(), 0.0, 1.0) * 255.0)); };
        colors.push_back({name, Engine::Color32{channel(0), channel(1), channel(2), 255}});
    }
    return {};
}

std::string WriteJson(const fs::path& path, const Json& json) {
    std::ofstream out(path, std::ios::trunc);
    out << json.dump(2) << '\n';
    // A failed open also leaves the stream in a failed state, so this one test covers opening too.
    return out ? std::string() : fmt::format("'{}' could not be written.", path.string());
}

std::string ReadLevelList(const fs::path& assets, Json& config) {
    const fs::path path = assets / kLevelsConfig;
    const Engine::ReadResult<std::string> text = Engine::FileAccess::Read(path.string());
    config = text ? Json::parse(*text, nullptr, false) : Json();
    if (!text || config.is_discarded() || !config.is_object() || !config.contains("fields") || !config["fields"].is_object())
        return fmt::format("'{}' is not a readable level list (a JSON object with \"fields\").", path.string());
    Json& levels = config["fields"]["Levels"];
    if (levels.is_null()) levels = Json::array();
    if (!levels.is_array()) return fmt::format("'{}': field 'Levels' is not a list.", path.string());
    return {};
}

std::string AddToLevelList(const fs::path& assets, Json& config, const std::string& templatePath) {
    Json& levels = config["fields"]["Levels"];
    // A path already listed returns before any write, leaving the file untouched.
    for (const Json& entry : levels)
        if (entry == templatePath) return {};
    levels.push_back(templatePath);
    return WriteJson(assets / kLevelsConfig, config);
}

} // namespace Voxgen
