#pragma once
#include "engine/SerializedField.h"
#include "engine/assets/DataAsset.h"

namespace Corvane::Tessaroid::Configs {

// Developer switches, all off for players. MConfig requires the asset.
class DevConfig final : public Engine::DataAsset {
public:
    bool EnableDevPanel = false;
    bool SkipTutorial = false;
    bool DisableAds = false;
    // The round's developer keys: space wins the running round, return loses it.
    bool EnableDevKeys = false;

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("EnableDevPanel", &DevConfig::EnableDevPanel),
                          MakeField("SkipTutorial", &DevConfig::SkipTutorial),
                          MakeField("DisableAds", &DevConfig::DisableAds),
                          MakeField("EnableDevKeys", &DevConfig::EnableDevKeys)};
    }
};

} // namespace Corvane::Tessaroid::Configs
