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
};

} // namespace Engine
