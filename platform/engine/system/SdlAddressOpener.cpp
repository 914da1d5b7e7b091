/*
 * Passes an address to a launcher function, SDL_OpenURL unless the caller supplied one, and logs
 * SDL's error text when it returns non-zero.
 */
#include "engine/system/SdlAddressOpener.h"

#include "engine/Log.h"

#include <SDL.h>

namespace Engine {

bool SdlAddressOpener::Available() {
#if SDL_VERSION_ATLEAST(2, 0, 14)
    // The headers decide what was compiled; the library loaded at run time can be older, so its
    // version is asked too.
    SDL_version linked{};
    SDL_GetVersion(&linked);
    return SDL_VERSIONNUM(linked.major, linked.minor, linked.patch) >= SDL_VERSIONNUM(2, 0, 14);
#else
    return false;
#endif
}

SdlAddressOpener::SdlAddressOpener() {
#if SDL_VERSION_ATLEAST(2, 0, 14)
    _launcher = [](const char* address) { return SDL_OpenURL(address); };
#else
    _launcher = [](const char*) {
        SDL_SetError("SDL_OpenURL needs SDL 2.0.14");
        return -1;
    };
#endif
}

bool SdlAddressOpener::Open(const std::string& address) {
    if (_launcher(address.c_str()) == 0) return true;
    Debug::LogError("[OpenAddress]: the system did not open the address: " + std::string(SDL_GetError()));
    return false;
}

} // namespace Engine
