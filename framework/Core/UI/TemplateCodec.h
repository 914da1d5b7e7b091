#pragma once
#include "engine/Template.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/assets/DataTemplate.h"

#include <memory>

namespace Engine {

// A template field of the UI configuration and of windows: in data files the path of a template
// asset ("templates/ui/UIWMain.json"), in code any template (CodeTemplate included). Only templates
// that came from a file can be written back; the others write as no template.
template <> struct JsonCodec<std::shared_ptr<Template>> {
    static nlohmann::json Write(const std::shared_ptr<Template>& value) {
        auto asset = std::dynamic_pointer_cast<DataTemplate>(value);
        return asset ? JsonCodec<std::shared_ptr<DataTemplate>>::Write(asset) : nlohmann::json(nullptr);
    }
    static std::optional<ReadError> Read(const nlohmann::json& json, std::shared_ptr<Template>& out) {
        std::shared_ptr<DataTemplate> asset;
        auto error = JsonCodec<std::shared_ptr<DataTemplate>>::Read(json, asset);
        out = std::move(asset);
        return error;
    }
};

} // namespace Engine
