#pragma once
#include "engine/system/AddressOpener.h"

namespace Engine {

// Opens addresses in the browser that runs the page: a new tab through window.open. The address
// goes to the page's script as a string argument, never as script text.
class BrowserAddressOpener final : public AddressOpener {
public:
    bool Open(const std::string& address) override;
};

} // namespace Engine
