/*
 * Keeps one process-wide record of the drawing surface, which the getters read and the setters
 * change without locking.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace Engine {
namespace {
struct ScreenState {
    int Width = Screen::DefaultWidth;
    int Height = Screen::DefaultHeight;
    Rect SafeArea{0, 0, static_cast<float>(Screen::DefaultWidth), static_cast<float>(Screen::DefaultHeight)};
    float Dpi = 0.0f;
};
ScreenState& ScreenStateOfProcess() {
    // Built on the first call, so even another source file's static initialiser finds the defaults
    // in place.
    static ScreenState state;
    return state;
}
} // namespace

int Screen::Width() { return ScreenStateOfProcess().Width; }
int Screen::Height() { return ScreenStateOfProcess().Height; }
Rect Screen::SafeArea() { return ScreenStateOfProcess().SafeArea; }
float Screen::Dpi() { return ScreenStateOfProcess().Dpi; }

// Each side is at least 1: SetSize(0, 600) stores 1 by 600. Call SetSafeArea afterwards, since
// this overwrites it.
void Screen::SetSize(int width, int height) {
    ScreenState& state = ScreenStateOfProcess();
    state.Width = std::max(1, width);
    state.Height = std::max(1, height);
    state.SafeArea = Rect{0, 0, static_cast<float>(state.Width), static_cast<float>(state.Height)};
}

void Screen::SetSafeArea(const Rect& safeArea) { ScreenStateOfProcess().SafeArea = safeArea; }
void Screen::SetDpi(float dpi) { ScreenStateOfProcess().Dpi = dpi; }
void Screen::Reset() { ScreenStateOfProcess() = ScreenState{}; }

} // namespace Engine
