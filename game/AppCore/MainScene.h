#pragma once

namespace Corvane::Tessaroid::AppCore {

// The app's scenes. Until scenes come from data, "MainScene" is built here: the registry, the saved
// data, the operations object and the app parameters.
class MainScene {
public:
    static constexpr const char* kName = "MainScene";
    // Registers the scene builders with the running engine.
    static void Register();
};

} // namespace Corvane::Tessaroid::AppCore
