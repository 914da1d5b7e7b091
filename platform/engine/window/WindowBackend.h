#pragma once
#include "engine/rendering/gl/FrameCapture.h"
#include "engine/window/Window.h"
#include "engine/window/WindowInput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

namespace Rendering {
class GlRenderer;
}

// The game in a window: opens it, then, installed on a runtime, polls its events at the start of
// every frame (pointer and key input, resizes, the close button) and draws every frame into it.
// The screen follows the window's drawable size; the safe area is the whole window, or that of the
// phone the window stands in for (WindowOptions::Device), scaled with it.
// Sent to the background (a phone's app events, a minimised window), the app stops: the runtime
// flushes its preferences and runs no game frames, the audio output pauses, nothing is drawn.
// A low-memory warning frees the renderer's caches; the system ending the app quits it as usual.
class WindowBackend {
public:
    enum class ScreenshotState { None, Pending, Saved, Failed };

    // Null with a one-line reason in `problem` when no window can be opened.
    static std::unique_ptr<WindowBackend> Open(const WindowOptions& options, std::string* problem);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Sets the runtime's input poller and renderer; Uninstall (or the runtime's end) takes them back.
    void Install(Runtime& runtime);
    void Uninstall();

    // Saves frame number `frame` (counted like Time::FrameCount, from 1) as a PNG at `path`, as it
    // is about to be shown. Several may be scheduled; once the last is saved, or one cannot be,
    // the application is asked to quit.
    void ScheduleScreenshot(std::string path, int frame);
    ScreenshotState Screenshot() const { return _screenshotState; }
    const std::string& ScreenshotProblem() const { return _screenshotProblem; }

    // Reads the next frame drawn back into LastCapture(), before it is shown.
    void CaptureNextFrame() { _captureNext = true; }
    const Rendering::FrameImage& LastCapture() const { return _capture; }

    // Waits between frames for Application::TargetFrameRate() when it is set (on by default).
    void SetFramePacing(bool enabled) { _pacing = enabled; }

    Window& GetWindow() { return *_window; }
    Rendering::GlRenderer& Renderer() { return *_renderer; }

private:
    WindowBackend() = default;
    void Poll();
    void RenderFrame();
    void SyncScreen();
    void Pace();
    void UpdateBackground();

    std::unique_ptr<Window> _window;
    std::optional<DeviceProfile> _device;
    std::unique_ptr<Rendering::GlRenderer> _renderer;
    WindowInput _input;
    Runtime* _runtime = nullptr;
    uint64_t _teardownId = 0;

    struct PendingScreenshot {
        std::string Path;
        int Frame = 0;
    };
    void SaveDueScreenshots(int frame);

    std::vector<PendingScreenshot> _screenshots; // by frame, earliest first
    ScreenshotState _screenshotState = ScreenshotState::None;
    std::string _screenshotProblem;
    bool _captureNext = false;
    Rendering::FrameImage _capture;

    // The app is out of sight while a phone has it in the background or the window is minimised.
    bool _appInBackground = false;
    bool _minimised = false;
    uint64_t _lowMemoryId = 0;

    bool _pacing = true;
    uint64_t _lastSwap = 0;
};

} // namespace Engine
