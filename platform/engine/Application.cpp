/*
 * Answers questions about the whole application from the current Runtime, while the target frame
 * rate is kept here in a static. With no runtime, Quit does nothing, IsQuitting is false and
 * IsHeadless is true.
 */
#include "engine/Application.h"

#include "engine/ResettableStatic.h"
#include "engine/Runtime.h"

namespace Engine {

namespace {
ResettableStatic<int> g_targetFrameRate{-1};
} // namespace

void Application::Quit() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestQuit();
}
bool Application::IsQuitting() { return Runtime::HasCurrent() && Runtime::Current().QuitRequested(); }
bool Application::IsDebugBuild() { return TESSAROID_DEVELOPMENT != 0; }
bool Application::IsHeadless() { return !Runtime::HasCurrent() || Runtime::Current().IsHeadless(); }

int Application::TargetFrameRate() { return *g_targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { *g_targetFrameRate = framesPerSecond; }

} // namespace Engine
