#pragma once
#include "engine/system/AddressOpener.h"

#include <string>
#include <vector>

namespace Engine {

// The opener of headless runs: opens nothing and keeps every address it was given.
class AddressRecorder final : public AddressOpener {
public:
    bool Open(const std::string& address) override {
        _addresses.push_back(address);
        return true;
    }
    const std::vector<std::string>& Addresses() const { return _addresses; }
    void Clear() { _addresses.clear(); }

private:
    std::vector<std::string> _addresses;
};

} // namespace Engine
