#include "engine/input/Input.h"

#include <array>
#include <utility>
#include <vector>

namespace Engine {
namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
struct KeyState {
    std::array<bool, kKeys> Held{};
    std::array<bool, kKeys> Down{};
    std::array<bool, kKeys> Up{};
    std::vector<std::pair<KeyCode, bool>> Queued;
};
KeyState& State() {
    static KeyState state;
    return state;
}
int Index(KeyCode key) { return static_cast<int>(key); }
} // namespace

bool Input::GetKey(KeyCode key) { return State().Held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return State().Down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return State().Up[Index(key)]; }

void Input::QueueKey(KeyCode key, bool down) { State().Queued.emplace_back(key, down); }

void Input::BeginFrame() {
    KeyState& state = State();
    state.Down.fill(false);
    state.Up.fill(false);
    for (auto [key, down] : state.Queued) {
        int i = Index(key);
        if (down && !state.Held[i]) state.Down[i] = true;
        if (!down && state.Held[i]) state.Up[i] = true;
        state.Held[i] = down;
    }
    state.Queued.clear();
}

void Input::Reset() { State() = KeyState{}; }

} // namespace Engine
