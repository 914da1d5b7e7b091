/*
 * Defines what needs the complete JSON type, here the constructor that wraps a corrected value, so
 * the header needs only the forward declaration.
 */
#include "engine/assets/DataAsset.h"

#include <nlohmann/json.hpp>

namespace Engine {

DataAsset::~DataAsset() = default;

DataAsset::Correction::Correction(std::string field, nlohmann::json value, std::string reason)
    : Field(std::move(field)), Value(std::make_shared<const nlohmann::json>(std::move(value))), Reason(std::move(reason)) {}

} // namespace Engine
