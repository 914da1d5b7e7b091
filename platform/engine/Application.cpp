#include "engine/Application.h"

#include "engine/Runtime.h"

namespace Engine {

void Application::Quit() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestQuit();
}
bool Application::IsQuitting() { return Runtime::HasCurrent() && Runtime::Current().QuitRequested(); }
bool Application::IsDebugBuild() { return TESSAROID_DEVELOPMENT != 0; }
bool Application::IsHeadless() { return !Runtime::HasCurrent() || Runtime::Current().IsHeadless(); }

} // namespace Engine
