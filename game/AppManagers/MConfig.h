#pragma once
#include "framework/Core/ManagersCore/Manager.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/DevConfig.h"
#include "game/Configs/LevelsConfig.h"

#include <memory>

namespace Corvane::Tessaroid::AppManagers {

// Gives the game its configuration assets. Refuses to register unless all three are set.
class MConfig : public Ferrokit::Core::ManagersCore::Manager<MConfig> {
public:
    // Out of line: making and destroying its members is compiled once, in MConfig.cpp, not in every
    // source that adds the component.
    MConfig();
    ~MConfig() override;
    // For scenes built in code; data scenes set the three fields by path.
    MConfig(std::shared_ptr<Configs::DevConfig> dev, std::shared_ptr<Configs::CoreConfig> core,
            std::shared_ptr<Configs::LevelsConfig> levels)
        : _devConfig(std::move(dev)), _coreConfig(std::move(core)), _levelsConfig(std::move(levels)) {}

    const std::shared_ptr<Configs::DevConfig>& Dev() const { return _devConfig; }
    const std::shared_ptr<Configs::CoreConfig>& Core() const { return _coreConfig; }
    const std::shared_ptr<Configs::LevelsConfig>& Levels() const { return _levelsConfig; }

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("_devConfig", &MConfig::_devConfig), MakeField("_coreConfig", &MConfig::_coreConfig),
                          MakeField("_levelsConfig", &MConfig::_levelsConfig)};
    }

protected:
    Async::Task<void> ManagerInitialization() override;

private:
    std::shared_ptr<Configs::DevConfig> _devConfig;
    std::shared_ptr<Configs::CoreConfig> _coreConfig;
    std::shared_ptr<Configs::LevelsConfig> _levelsConfig;
};

} // namespace Corvane::Tessaroid::AppManagers
