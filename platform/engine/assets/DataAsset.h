#pragma once
#include "engine/assets/Asset.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine {

// A named record of authored values (a configuration asset). Loaded from
//   {"type": "Full.Type.Name", "fields": {...}}
// A type may offer edit-time validation: it is never run while the game plays, only by the asset
// check command, which reports what it would change and writes it back with --fix.
class DataAsset : public Asset {
public:
    struct Correction {
        std::string Field;
        nlohmann::json Value; // the corrected value, as written back to the file
        std::string Reason;
    };
    // Applies the validation to this object and returns what it changed (nothing by default).
    virtual std::vector<Correction> Validate() { return {}; }
};

} // namespace Engine
