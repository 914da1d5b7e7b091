#pragma once
#include <string>

namespace Engine {

class Application {
public:
    // Asks the running engine to quit after the current frame: OnApplicationQuit, the preferences
    // are flushed, then every scene is unloaded.
    static void Quit();
    static bool IsQuitting();
    // True in development builds (the default); release builds switch the log off at start-up.
    static bool IsDebugBuild();
    static bool IsHeadless();
    // Frames per second the window backend paces itself to (0 or less: as fast as the display
    // allows). Headless runs step by their clock and ignore it.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

} // namespace Engine
