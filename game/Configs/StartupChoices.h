#pragma once

namespace Corvane::Tessaroid::Configs {

// The build's start-up choices as app-wide flags, readable by every part of the game without a
// reference to the main scene's AppParameters, which is the only writer.
class StartupChoices {
public:
    // Whether the current level is loaded behind the main menu; false until AppParameters is created.
    static bool LoadLevelInMenu();
    static void SetLoadLevelInMenu(bool value);
};

} // namespace Corvane::Tessaroid::Configs
