/*
 * Keeps the type identities of three windows in one process-wide optional, which SetTypes fills
 * and the getters read after a shared check.
 */
#include "game/AppManagers/GameWindows.h"

#include "engine/Log.h"

namespace Corvane::Tessaroid::AppManagers {
namespace {
// Type identities, the same for every engine of the process.
std::optional<GameWindows::Types>& Installed() {
    // Built on the first call, so its use does not depend on the order in which sources initialise
    // their statics.
    static std::optional<GameWindows::Types> types;
    return types;
}

bool Available() {
    if (Installed()) return true;
    Engine::Debug::LogError("[GameWindows]: the game's window types are not registered.");
    return false;
}
} // namespace

// A later call replaces the whole earlier set.
void GameWindows::SetTypes(const Types& types) { Installed() = types; }

std::optional<std::type_index> GameWindows::MainMenu() {
    // Available runs first, so the optional is dereferenced only when it holds a value.
    return Available() ? std::optional(Installed()->MainMenu) : std::nullopt;
}

std::optional<std::type_index> GameWindows::Gameplay() {
    return Available() ? std::optional(Installed()->Gameplay) : std::nullopt;
}

std::optional<std::type_index> GameWindows::RoundEnd() {
    return Available() ? std::optional(Installed()->RoundEnd) : std::nullopt;
}

} // namespace Corvane::Tessaroid::AppManagers
