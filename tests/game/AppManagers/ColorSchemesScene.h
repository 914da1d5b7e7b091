#pragma once
#include "engine/Engine.h"
#include "game/AppManagers/CameraRoundManagers.h"
#include "game/AppManagers/MColorSchemes.h"
#include "game/Configs/ColorScheme.h"
#include "game/Configs/ColorSchemesConfig.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Light;
}

namespace ColorSchemesTesting {

using Corvane::Tessaroid::AppManagers::MColorSchemes;
using Corvane::Tessaroid::Configs::ColorScheme;
using Corvane::Tessaroid::Configs::ColorSchemeChangeLogic;
using Corvane::Tessaroid::Configs::ColorSchemes;
using Corvane::Tessaroid::Configs::ColorSchemesConfig;

// The round managers of the main scene, a directional light, and one look per scheme that differs
// from the others in every value, so the render settings tell which look was applied last.
class ColorSchemesScene : public Testing::HeadlessFixture {
protected:
    static constexpr std::array<ColorSchemes, 3> kAll{ColorSchemes::ColorScheme1, ColorSchemes::ColorScheme2, ColorSchemes::ColorScheme3};

    void SetUp() override;

    // A configuration with a look for each listed scheme.
    std::shared_ptr<ColorSchemesConfig> Config(ColorSchemeChangeLogic logic, int interval = 1, std::vector<ColorSchemes> withLooks = {kAll.begin(), kAll.end()});

    MColorSchemes* CreateManager(std::shared_ptr<ColorSchemesConfig> config, bool withLight = true);

    // The scheme whose look the render settings show, if any.
    std::optional<ColorSchemes> ShownLook() const;

    // The manager's scheme, after checking that the index says the same.
    static ColorSchemes Current(const MColorSchemes& manager);

    CameraTesting::RoundManagers Round;
    Engine::Light* Sun = nullptr;
    std::array<std::shared_ptr<ColorScheme>, 3> Looks;

private:
    static std::shared_ptr<ColorScheme> MakeLook(int i);
};

} // namespace ColorSchemesTesting
