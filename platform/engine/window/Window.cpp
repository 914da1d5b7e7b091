#include "engine/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display (") + SDL_GetError() + ")");
    if (!driverChosen && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display (only SDL's offscreen video driver is available)");
    }

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    // OpenGL ES 3.0, which the browser gives as WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // Touches arrive as touches; the mouse events SDL would make up from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    int width = options.Width, height = options.Height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h) {
        // A portrait window taller than the desktop keeps its shape at a size that fits.
        width = width * usable.h / height;
        height = usable.h;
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
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context) {
        std::string why = std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() + ")";
        window.reset();
        return fail(why);
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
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
