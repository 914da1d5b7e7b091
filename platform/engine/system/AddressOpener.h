#pragma once
#include <string>

namespace Engine {

// Hands a checked web address to whatever shows it (the desktop's browser, a record for tests).
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    // `address` has passed OpenAddress::Check. False when it could not be handed over.
    virtual bool Open(const std::string& address) = 0;
};

} // namespace Engine
