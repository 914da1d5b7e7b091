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
ScreenState& State() {
    static ScreenState state;
    return state;
}
} // namespace

int Screen::Width() { return State().Width; }
int Screen::Height() { return State().Height; }
Rect Screen::SafeArea() { return State().SafeArea; }
float Screen::Dpi() { return State().Dpi; }

void Screen::SetSize(int width, int height) {
    ScreenState& state = State();
    state.Width = std::max(1, width);
    state.Height = std::max(1, height);
    state.SafeArea = Rect{0, 0, static_cast<float>(state.Width), static_cast<float>(state.Height)};
}

void Screen::SetSafeArea(const Rect& safeArea) { State().SafeArea = safeArea; }
void Screen::SetDpi(float dpi) { State().Dpi = dpi; }
void Screen::Reset() { State() = ScreenState{}; }

} // namespace Engine
