#pragma once
#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Engine {

// Reads a JSON file inside the assets folder; problems go to the context. For the readers of
// assets: it brings in the JSON library, which the asset database's own header keeps out of the
// many sources that only load assets.
std::optional<nlohmann::json> ReadAssetJson(const std::string& path, LoadContext& context);

} // namespace Engine
