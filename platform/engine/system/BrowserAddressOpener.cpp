#include "engine/system/BrowserAddressOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// "noopener": the opened page gets no handle back to the game's page. With it browsers return
// null even when the tab opened, so only a thrown error (no window, a blocked call) is a failure.
EM_JS(int, tessaroid_open_address, (const char* address), {
    try {
        window.open(UTF8ToString(address), "_blank", "noopener");
        return 1;
    } catch (error) {
        return 0;
    }
});

} // namespace

namespace Engine {

bool BrowserAddressOpener::Open(const std::string& address) { return tessaroid_open_address(address.c_str()) != 0; }

} // namespace Engine
#else
namespace Engine {

bool BrowserAddressOpener::Open(const std::string&) { return false; }

} // namespace Engine
#endif
