#pragma once
#include "async/Task.h"

#include <optional>
#include <typeindex>

namespace Corvane::Tessaroid::AppManagers {

// What the round controller calls on the round-end window; the window implements it.
class IRoundEndWindow {
public:
    virtual Async::Task<void> Open(bool victory) = 0;

protected:
    ~IRoundEndWindow() = default;
};

// The game's windows that the round controller and the app's operations open. The windows live in
// the UI folder above these, which names their types here when the game's types are registered;
// until then each is empty and its opener logs an error.
class GameWindows {
public:
    struct Types {
        std::type_index MainMenu;
        std::type_index Gameplay;
        std::type_index RoundEnd; // implements IRoundEndWindow
    };

    static void SetTypes(const Types& types);
    static std::optional<std::type_index> MainMenu();
    static std::optional<std::type_index> Gameplay();
    static std::optional<std::type_index> RoundEnd();
};

} // namespace Corvane::Tessaroid::AppManagers
