#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Engine {
namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL falls back to drivers that draw nowhere when no display server answers; a window on them
// would run the game unseen.
bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

} // namespace

GlContextRequest ChooseGlContext(const WindowOptions& options) {
    GlContextRequest request;
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    (void)options; // phones and browsers offer no other context
    const bool gles = true;
#else
    // TESSAROID_GLES=1 asks for it too, so whole test programs run on the phone's context.
    const char* fromEnvironment = std::getenv("TESSAROID_GLES");
    const bool gles = options.Gles || (fromEnvironment && std::strcmp(fromEnvironment, "1") == 0);
#endif
    if (gles) {
        request.ProfileMask = SDL_GL_CONTEXT_PROFILE_ES;
        request.Major = 3;
        request.Minor = 0;
#if defined(__linux__) && !defined(__ANDROID__)
        // Mesa offers ES contexts through GLX too, but a phone makes its context through EGL.
        request.ForceEgl = true;
#endif
    } else {
        request.ProfileMask = SDL_GL_CONTEXT_PROFILE_CORE;
        request.Major = 3;
        request.Minor = 3;
        request.Flags = SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG;
    }
    return request;
}

bool GlContextRequest::Embedded() const { return ProfileMask == SDL_GL_CONTEXT_PROFILE_ES; }

std::string GlContextRequest::Describe() const {
    return std::string(Embedded() ? "OpenGL ES " : "OpenGL ") + std::to_string(Major) + "." + std::to_string(Minor) +
           (Embedded() ? "" : " core");
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* problem) {
    auto fail = [problem](std::string why) {
        if (problem) *problem = std::move(why);
        return nullptr;
    };
    const bool driverChosen = IsSet("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    // Asking SDL without any display server only prints the probes' complaints.
    if (!driverChosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return fail("no display (DISPLAY is not set)");
#endif
    // Read when the video driver starts; SDL_VIDEO_X11_FORCE_EGL in the environment still wins.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, ChooseGlContext(options).ForceEgl ? "1" : "0");
    // SDL's X11 driver now and then fails to start on a display that is there (seen about once in
    // twenty starts on a virtual one), and SDL then settles for the offscreen driver: try again.
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display (") + SDL_GetError() + ")");
        if (driverChosen || !IsInvisibleDriver(SDL_GetCurrentVideoDriver())) break;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (attempt == kAttempts) return fail("no display (only SDL's offscreen video driver is available)");
        SDL_Delay(20);
    }

    const GlContextRequest request = ChooseGlContext(options);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.ProfileMask);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.Major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.Minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, request.Flags);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
#if defined(__ANDROID__)
    // SDL would otherwise stop the game's thread inside its event poll as the app leaves sight,
    // before the game has read the background events and saved; the frame loop stops its own work.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
#endif
    // Touches arrive as touches; the mouse events SDL would make up from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    int width = options.Device ? options.Device->Width : options.Width;
    int height = options.Device ? options.Device->Height : options.Height;
    SDL_Rect usable{};
    if (options.FitToDesktop && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h) {
        // A portrait window taller than the desktop keeps its shape at a size that fits, down to the minimum.
        width = std::max(WindowOptions::MinWidth, width * usable.h / height);
        height = std::max(WindowOptions::MinHeight, usable.h);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::unique_ptr<Window> window(new Window());
    window->_window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->_window) {
        std::string why = std::string("cannot open a window (") + SDL_GetError() + ")";
        window.reset();
        return fail(why);
    }
    if (options.Resizable) SDL_SetWindowMinimumSize(window->_window, WindowOptions::MinWidth, WindowOptions::MinHeight);
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        std::string why = "cannot create an " + request.Describe() + " context (" + SDL_GetError() + ")";
        window.reset();
        return fail(why);
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    window->_request = request;
    window->_vsync = options.VSync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.VSync) SDL_GL_SetSwapInterval(0);
    return window;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 Window::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return Vector2(static_cast<float>(width), static_cast<float>(height));
}

Vector2 Window::Size() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return Vector2(static_cast<float>(width), static_cast<float>(height));
}

float Window::Dpi() const {
    float diagonal = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0.0f;
    return diagonal;
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

} // namespace Engine
