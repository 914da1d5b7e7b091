#include "engine/window/WindowBackend.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/rendering/gl/GlRenderer.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

std::unique_ptr<WindowBackend> WindowBackend::Open(const WindowOptions& options, std::string* problem) {
    std::unique_ptr<Window> window = Window::Open(options, problem);
    if (!window) return nullptr;
    std::string why;
    std::unique_ptr<Rendering::GlRenderer> renderer = Rendering::GlRenderer::Create(&why);
    if (!renderer) {
        if (problem) *problem = "the renderer cannot start: " + why;
        return nullptr;
    }
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->_window = std::move(window);
    backend->_renderer = std::move(renderer);
    return backend;
}

WindowBackend::~WindowBackend() {
    Uninstall();
    // GPU objects go while their context is still there.
    _renderer.reset();
    _window.reset();
}

void WindowBackend::Install(Runtime& runtime) {
    Uninstall();
    _runtime = &runtime;
    runtime.SetInputPoller([this] { Poll(); });
    runtime.SetRenderer([this] { RenderFrame(); });
    _teardownId = runtime.TeardownCallbacks().Add([this] {
        _input.ReleaseAll();
        _runtime = nullptr;
    });
    SyncScreen();
}

void WindowBackend::Uninstall() {
    if (!_runtime) return;
    _runtime->SetInputPoller(nullptr);
    _runtime->SetRenderer(nullptr);
    _runtime->TeardownCallbacks().Remove(_teardownId);
    _runtime = nullptr;
}

void WindowBackend::ScheduleScreenshot(std::string path, int frame) {
    auto later = std::upper_bound(_screenshots.begin(), _screenshots.end(), frame,
                                  [](int due, const PendingScreenshot& shot) { return due < shot.Frame; });
    _screenshots.insert(later, PendingScreenshot{std::move(path), frame});
    if (_screenshotState != ScreenshotState::Failed) _screenshotState = ScreenshotState::Pending;
}

void WindowBackend::SyncScreen() {
    const Vector2 size = _window->DrawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width > 0 && height > 0 && (width != Screen::Width() || height != Screen::Height())) Screen::SetSize(width, height);
    const float dpi = _window->Dpi();
    if (dpi > 0.0f && dpi != Screen::Dpi()) Screen::SetDpi(dpi);
}

void WindowBackend::Poll() {
    const WindowInput::Space space{_window->Size(), _window->DrawableSize()};
    SDL_Event event;
    bool resized = false;
    while (SDL_PollEvent(&event)) {
        switch (_input.Handle(event, space)) {
        case WindowInput::Outcome::Resized: resized = true; break;
        case WindowInput::Outcome::QuitRequested: Application::Quit(); break;
        case WindowInput::Outcome::None: break;
        }
    }
    if (resized) SyncScreen();
}

void WindowBackend::RenderFrame() {
    const Vector2 size = _window->DrawableSize();
    _renderer->Render(size);
    const int frame = _runtime ? _runtime->FrameCount() : 0;
    const bool screenshotDue = _screenshotState == ScreenshotState::Pending && frame >= _screenshots.front().Frame;
    if (_captureNext || screenshotDue) {
        Rendering::FrameCapture::Read(static_cast<int>(size.x), static_cast<int>(size.y), _capture);
        _captureNext = false;
    }
    if (screenshotDue) SaveDueScreenshots(frame);
    _window->Swap();
    Pace();
}

void WindowBackend::SaveDueScreenshots(int frame) {
    while (!_screenshots.empty() && _screenshots.front().Frame <= frame) {
        if (!Rendering::FrameCapture::SavePng(_capture, _screenshots.front().Path, &_screenshotProblem)) {
            // The rest would fail alike or be missed by whoever asked for the set: stop here.
            _screenshotState = ScreenshotState::Failed;
            _screenshots.clear();
            Debug::LogError("Screenshot not saved: " + _screenshotProblem);
            Application::Quit();
            return;
        }
        _screenshots.erase(_screenshots.begin());
    }
    if (_screenshots.empty()) {
        _screenshotState = ScreenshotState::Saved;
        Application::Quit();
    }
}

void WindowBackend::Pace() {
#ifdef __EMSCRIPTEN__
    // The browser's animation frames pace the page; waiting here would only stall it.
    return;
#endif
    const int target = Application::TargetFrameRate();
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    if (_pacing && target > 0 && _lastSwap != 0) {
        const uint64_t due = _lastSwap + frequency / static_cast<uint64_t>(target);
        const uint64_t now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }
    _lastSwap = SDL_GetPerformanceCounter();
}

} // namespace Engine
