#pragma once
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/window/DeviceProfile.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace Engine {

struct WindowOptions {
    std::string Title = "Tessaroid";
    // Window size in pixels before any scaling; shrunk (keeping the proportions) when the display
    // has less room.
    int Width = Screen::DefaultWidth;
    int Height = Screen::DefaultHeight;
    bool Resizable = true;
    bool VSync = true;
    // Shrinks a window taller than the desktop to fit it.
    bool FitToDesktop = true;
    // The smallest the window can be made (portrait): below it the screens could not lay out whole.
    static constexpr int MinWidth = 360;
    static constexpr int MinHeight = 640;
    // OpenGL ES 3.0 instead of the desktop's 3.3 core profile, as on a phone (also chosen by
    // TESSAROID_GLES=1 in the environment); phones and browsers always get it.
    bool Gles = false;
    // A phone to stand in for: the window takes its size (its shape, scaled down, where the
    // display has less room) and the screen reports its density and safe area.
    std::optional<DeviceProfile> Device;
};

// The OpenGL context a window asks SDL for, chosen by platform and by WindowOptions::Gles.
struct GlContextRequest {
    int ProfileMask = 0; // SDL_GL_CONTEXT_PROFILE_CORE or _ES
    int Major = 3;
    int Minor = 3;
    int Flags = 0; // SDL_GL_CONTEXT_FLAGS
    // On X11, create the context through EGL (as phones do) instead of GLX.
    bool ForceEgl = false;
    bool Embedded() const;
    // "OpenGL 3.3 core" or "OpenGL ES 3.0", for messages.
    std::string Describe() const;
};
GlContextRequest ChooseGlContext(const WindowOptions& options);

// The SDL window and its OpenGL context (3.3 core on desktops, ES 3.0 on phones and with
// WindowOptions::Gles), current on the thread that opened it. One window at a time.
class Window {
public:
    // Null with the reason in `problem` when there is no display to open a window on: no display
    // server, or only SDL's offscreen or dummy drivers (unless SDL_VIDEODRIVER asked for them).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* problem);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size of the surface drawn on, in pixels.
    Vector2 DrawableSize() const;
    // The size in window coordinates (what mouse positions are in); smaller than the drawable size
    // on high-density displays.
    Vector2 Size() const;
    // Dots per inch of the window's display; 0 when unknown.
    float Dpi() const;
    void Swap();
    bool VSync() const { return _vsync; }
    const GlContextRequest& Context() const { return _request; }
    SDL_Window* Handle() const { return _window; }

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    GlContextRequest _request;
};

} // namespace Engine
