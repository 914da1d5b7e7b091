#include "engine/input/Input.h"

#include "engine/Runtime.h"

#include <array>
#include <utility>
#include <vector>

namespace Engine {
namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
// The keys of one engine: a key held when an engine ends is not held in the next.
struct KeyState final : RuntimeService {
    static constexpr ServiceSlot kSlot = ServiceSlot::Input;
    std::array<bool, kKeys> Held{};
    std::array<bool, kKeys> Down{};
    std::array<bool, kKeys> Up{};
    std::vector<std::pair<KeyCode, bool>> Queued;
};
// Outside a running engine (or during its teardown) no key is held and key changes go nowhere.
KeyState* Keys() { return Runtime::Service<KeyState>(); }
int Index(KeyCode key) { return static_cast<int>(key); }
// Key changes queued since the last frame apply at its input stage.
const bool g_registered = Runtime::AddInputStage(&Input::BeginFrame);
} // namespace

bool Input::GetKey(KeyCode key) {
    const KeyState* state = Keys();
    return state && state->Held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    const KeyState* state = Keys();
    return state && state->Down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    const KeyState* state = Keys();
    return state && state->Up[Index(key)];
}

void Input::QueueKey(KeyCode key, bool down) {
    if (KeyState* state = Keys()) state->Queued.emplace_back(key, down);
}

void Input::BeginFrame() {
    KeyState* keys = Keys();
    if (!keys) return;
    KeyState& state = *keys;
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

} // namespace Engine
