#pragma once
#include "engine/assets/Asset.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A named record of authored values (a configuration asset). Loaded from
//   {"type": "Full.Type.Name", "fields": {...}}
// A type may offer edit-time validation: it is never run while the game plays, only by the asset
// check command, which reports what it would change and writes it back with --fix.
class DataAsset : public Asset {
public:
    ~DataAsset() override;
    struct Correction {
        Correction(std::string field, nlohmann::json value, std::string reason);
        std::string Field;
        // The corrected value, as written back to the file. Held by pointer so that declaring a
        // configuration asset needs no JSON.
        std::shared_ptr<const nlohmann::json> Value;
        std::string Reason;
    };
    // Applies the validation to this object and returns what it changed (nothing by default).
    virtual std::vector<Correction> Validate() { return {}; }
};

} // namespace Engine
