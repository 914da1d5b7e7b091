/*
 * Ties the window, its renderer and the input to a runtime, which calls back into this object to
 * poll events and to draw. Polling turns window events into screen size, background state and quit
 * requests; drawing renders, reads pixels back if a capture is due, swaps and then waits out the
 * frame. The runtime pointer is set only between install and uninstall or teardown, and code that
 * uses it outside install checks it first. Scheduled screenshots end the application once the last
 * is saved or one fails.
 */
#include "engine/window/WindowBackend.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSystem.h"
#include "engine/rendering/gl/GlRenderer.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

std::unique_ptr<WindowBackend> WindowBackend::Open(const WindowOptions& options, std::string* problem) {
    // The window comes first because the renderer needs its current OpenGL context. If the
    // renderer fails, leaving the function closes the window again.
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
    backend->_device = options.Device;
    backend->_renderer = std::move(renderer);
    return backend;
}

WindowBackend::~WindowBackend() {
    // The runtime's callbacks capture `this`, so they are taken back before anything they use is
    // destroyed.
    Uninstall();
    // GPU objects go while their context is still there.
    _renderer.reset();
    _window.reset();
}

void WindowBackend::Install(Runtime& runtime) {
    // Dropping an earlier installation first keeps its callback ids from being overwritten and its
    // callbacks from being left behind.
    Uninstall();
    _runtime = &runtime;
    runtime.SetInputPoller([this] { Poll(); });
    runtime.SetRenderer([this] { RenderFrame(); });
    _teardownId = runtime.TeardownCallbacks().Add([this] {
        _input.ReleaseAll();
        // Once the runtime is torn down, a later Uninstall must not touch it; the null pointer
        // makes it return at once.
        _runtime = nullptr;
    });
    _lowMemoryId = runtime.LowMemoryCallbacks().Add([this] { _renderer->DropCaches(); });
    SyncScreen();
}

void WindowBackend::Uninstall() {
    if (!_runtime) return;
    _runtime->SetInputPoller(nullptr);
    _runtime->SetRenderer(nullptr);
    _runtime->TeardownCallbacks().Remove(_teardownId);
    _runtime->LowMemoryCallbacks().Remove(_lowMemoryId);
    _runtime = nullptr;
}

void WindowBackend::ScheduleScreenshot(std::string path, int frame) {
    // Keeps the list sorted by frame, with equal frames in the order asked for: a new 5 among 5
    // and 10 goes between them. The drawing code relies on this and looks only at the front.
    auto later = std::upper_bound(_screenshots.begin(), _screenshots.end(), frame,
                                  [](int due, const PendingScreenshot& shot) { return due < shot.Frame; });
    _screenshots.insert(later, PendingScreenshot{std::move(path), frame});
    // A failure sticks, while a finished set goes back to pending when another shot is added.
    if (_screenshotState != ScreenshotState::Failed) _screenshotState = ScreenshotState::Pending;
}

void WindowBackend::SyncScreen() {
    const Vector2 size = _window->DrawableSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width > 0 && height > 0 && (width != Screen::Width() || height != Screen::Height())) Screen::SetSize(width, height);
    if (_device && width > 0 && height > 0) {
        Screen::SetSafeArea(_device->SafeAreaOn(width, height));
        // The dots per inch shrink with the picture, so the layout keeps its physical size: 480 at
        // 2400 pixels high becomes 240 at 1200, five inches either way.
        Screen::SetDpi(_device->Dpi() * static_cast<float>(height) / static_cast<float>(_device->Height));
        return;
    }
    const float dpi = _window->Dpi();
    // Zero means the display's value is unknown, and the screen then keeps the one it has.
    if (dpi > 0.0f && dpi != Screen::Dpi()) Screen::SetDpi(dpi);
}

void WindowBackend::Poll() {
    const WindowInput::Space space{_window->Size(), _window->DrawableSize()};
    SDL_Event event;
    bool resized = false;
    // In the background nothing else happens: wait for the next event rather than spin (unless
    // frames run unpaced, as in tests and screenshot runs).
    bool waitForFirst = _pacing && _runtime && _runtime->InBackground();
    // Only the first call may wait, for at most 100 ms; the following ones drain the queue without
    // blocking.
    auto next = [&] {
        if (!waitForFirst) return SDL_PollEvent(&event) != 0;
        waitForFirst = false;
        return SDL_WaitEventTimeout(&event, 100) != 0;
    };
    while (next()) {
        switch (_input.Handle(event, space)) {
        case WindowInput::Outcome::Resized: resized = true; break;
        case WindowInput::Outcome::QuitRequested: Application::Quit(); break;
        case WindowInput::Outcome::EnteredBackground:
            _appInBackground = true;
            UpdateBackground();
            break;
        case WindowInput::Outcome::EnteredForeground:
            _appInBackground = false;
            UpdateBackground();
            resized = true; // the surface may have changed meanwhile
            break;
        case WindowInput::Outcome::Minimised:
            _minimised = true;
            UpdateBackground();
            break;
        case WindowInput::Outcome::Restored:
            _minimised = false;
            UpdateBackground();
            break;
        case WindowInput::Outcome::LowMemory:
            if (_runtime) _runtime->ReportLowMemory();
            break;
        case WindowInput::Outcome::None: break;
        }
    }
    // However many resize events came in, the screen is synced once, after the queue is empty.
    if (resized) SyncScreen();
}

// Two separate flags can hide the game, and the runtime hears only of changes in their
// combination. Minimised and then sent to the background, it is told once, and it comes back only
// when both flags are clear.
void WindowBackend::UpdateBackground() {
    if (!_runtime) return;
    const bool hidden = _appInBackground || _minimised;
    if (hidden == _runtime->InBackground()) return;
    if (hidden) {
        // The runtime is told before the sound pauses, and on return the sound resumes before the
        // runtime does.
        _runtime->EnterBackground();
        Audio::AudioSystem::PauseOutput();
    } else {
        Audio::AudioSystem::ResumeOutput();
        _runtime->LeaveBackground();
    }
}

void WindowBackend::RenderFrame() {
    const Vector2 size = _window->DrawableSize();
    _renderer->Render(size);
    const int frame = _runtime ? _runtime->FrameCount() : 0;
    // Pending implies a non-empty list, so front() is valid here.
    const bool screenshotDue = _screenshotState == ScreenshotState::Pending && frame >= _screenshots.front().Frame;
    if (_captureNext || screenshotDue) {
        // Pixels are read before the swap, after which the back buffer's contents are undefined.
        // One read serves both a requested capture and the screenshots due.
        Rendering::FrameCapture::Read(static_cast<int>(size.x), static_cast<int>(size.y), _capture);
        _captureNext = false;
    }
    if (screenshotDue) SaveDueScreenshots(frame);
    _window->Swap();
    Pace();
}

void WindowBackend::SaveDueScreenshots(int frame) {
    // Shots whose frame has already passed are saved too, all from the same captured picture.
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
    // On the first frame there is no earlier swap to measure from, so there is no wait.
    if (_pacing && target > 0 && _lastSwap != 0) {
        const uint64_t due = _lastSwap + frequency / static_cast<uint64_t>(target);
        const uint64_t now = SDL_GetPerformanceCounter();
        // Multiplying before dividing keeps the fraction of a second. With 1,000,000 ticks a
        // second and a target of 60, a frame is 16,666 ticks; after 10,000 of them, 6,666 remain
        // and the delay is 6 ms, rounded down.
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }
    // Taken after the wait, so a slow frame is not made up for by shortening later ones.
    _lastSwap = SDL_GetPerformanceCounter();
}

} // namespace Engine
