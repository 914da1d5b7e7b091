#pragma once
#include "FittedTarget.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

// The files voxgen reads and writes inside the assets folder. JSON keeps its keys in the order
// written, so that a rewritten file differs from the authored one only where it was changed. Kept
// apart from the level's assembly: the JSON parser and writer are the costly part to compile.
namespace Voxgen {

using Json = nlohmann::ordered_json;

inline constexpr const char* kLevelsConfig = "configs/LevelsConfig.json";

inline std::string MaterialPath(const std::string& name) { return "materials/cube_" + name + ".json"; }

// The colour of each cube material, as the game draws it.
std::string LoadCubeColors(const std::filesystem::path& assets, std::vector<CubeColor>& colors);
// Writes `json` indented; an empty string, or one line naming the file that could not be written.
std::string WriteJson(const std::filesystem::path& path, const Json& json);
// Reads the level list (configs/LevelsConfig.json), making its "Levels" a list if it has none.
std::string ReadLevelList(const std::filesystem::path& assets, Json& config);
// Adds the level to the level list once; everything else in the file stays as it is.
std::string AddToLevelList(const std::filesystem::path& assets, Json& config, const std::string& templatePath);

} // namespace Voxgen
