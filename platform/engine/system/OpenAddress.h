#pragma once
#include "engine/system/AddressOpener.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AddressRecorder;

// Opens web pages (the store page, the terms of use) in the user's browser. Only absolute http and
// https addresses pass: a host must be present and every character must be one a URL may hold
// unescaped, so no space, control character or shell syntax survives to the handler. Anything
// else is refused with a logged error.
//
// Headless engines (tests, --headless) record the addresses instead of opening them; an engine with
// a window opens them with xdg-open on a Linux desktop and with SDL_OpenURL on phones and in
// browsers. The check comes before any of them. The choice is made per engine and can be replaced
// with Use.
class OpenAddress {
public:
    enum class OpenerKind { Recorder, Xdg, Sdl, Browser };
    // The opener an engine starts with on this platform.
    static OpenerKind DefaultOpener(bool headless);

    // True when the address was handed to the opener.
    static bool Open(std::string_view address);
    // Why the address is refused; empty when it may be opened.
    static std::optional<std::string> Check(std::string_view address);

    // Null restores the engine's default.
    static void Use(std::shared_ptr<AddressOpener> opener);
    // The recorder when it is the opener; null otherwise.
    static AddressRecorder* Recorder();
};

} // namespace Engine
