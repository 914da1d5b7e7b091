/*
 * Checks which GL context is asked for and which one the window then has. The first test looks
 * only at the request made from the options and opens no window; the second opens one and is
 * skipped where that fails. Both follow the same environment switch, so they hold in either kind
 * of run.
 */
#include "engine/rendering/gl/GlRenderer.h"
#include "engine/window/Window.h"
#include "engine/window/WindowBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Engine;

namespace {

bool GlesFromEnvironment() {
    const char* value = std::getenv("TESSAROID_GLES");
    // Only the exact text "1" switches to ES; an unset variable or "true" does not.
    return value && std::string(value) == "1";
}

TEST(GlContext, TheDesktopAsksFor33CoreAndTheSwitchForES30AsAPhoneDoes) {
    WindowOptions options;
    const GlContextRequest desktop = ChooseGlContext(options);
    // The desktop's answer is checked only without the switch, while the explicit option below
    // must give ES either way.
    if (!GlesFromEnvironment()) {
        EXPECT_EQ(desktop.ProfileMask, SDL_GL_CONTEXT_PROFILE_CORE);
        EXPECT_EQ(desktop.Describe(), "OpenGL 3.3 core");
        EXPECT_FALSE(desktop.ForceEgl);
    }
    options.Gles = true;
    const GlContextRequest gles = ChooseGlContext(options);
    EXPECT_EQ(gles.ProfileMask, SDL_GL_CONTEXT_PROFILE_ES);
    EXPECT_EQ(gles.Major, 3);
    EXPECT_EQ(gles.Minor, 0);
    EXPECT_EQ(gles.Describe(), "OpenGL ES 3.0");
    EXPECT_TRUE(gles.ForceEgl) << "made through EGL, as on a phone";
}

// The renderer's shaders build and draw on whichever context the window got; the whole render
// suite runs once more with TESSAROID_GLES=1 (render.gles), which makes every window an ES one.
TEST(GlContext, TheWindowGetsTheContextItAskedFor) {
    WindowOptions options;
    options.VSync = false;
    std::string problem;
    auto backend = WindowBackend::Open(options, &problem);
    if (!backend) GTEST_SKIP() << "Rendering tests need a display: " << problem;
    const bool embedded = GlesFromEnvironment();
    EXPECT_EQ(backend->GetWindow().Context().Embedded(), embedded);
    const std::string device = Rendering::GlRenderer::DeviceDescription();
    // The driver's own text must name ES exactly when ES was wanted, so a wrong context fails in
    // both directions.
    EXPECT_EQ(device.find("OpenGL ES") != std::string::npos, embedded) << device;
}

} // namespace
