#pragma once
#include "engine/system/AddressOpener.h"

#include <functional>
#include <string>

namespace Engine {

// Opens addresses with SDL_OpenURL: on a phone the system shows them (a browser, the store app).
class SdlAddressOpener final : public AddressOpener {
public:
    // Returns 0 when the address was handed over, as SDL_OpenURL does; tests give their own.
    using Launcher = std::function<int(const char* address)>;

    // Whether this SDL has SDL_OpenURL (2.0.14 and later, in the library the game runs with).
    static bool Available();
    SdlAddressOpener();
    explicit SdlAddressOpener(Launcher launcher) : _launcher(std::move(launcher)) {}

    bool Open(const std::string& address) override;

private:
    Launcher _launcher;
};

} // namespace Engine
