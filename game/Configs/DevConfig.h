#pragma once
#include "engine/SerializedField.h"
#include "engine/assets/DataAsset.h"

namespace Corvane::Tessaroid::Configs {

// Developer switches. Nothing in the game reads them, but MConfig requires the asset.
class DevConfig final : public Engine::DataAsset {
public:
    bool EnableDevPanel = false;
    bool SkipTutorial = false;
    bool DisableAds = false;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("EnableDevPanel", &DevConfig::EnableDevPanel),
                          MakeField("SkipTutorial", &DevConfig::SkipTutorial),
                          MakeField("DisableAds", &DevConfig::DisableAds)};
    }
};

} // namespace Corvane::Tessaroid::Configs
