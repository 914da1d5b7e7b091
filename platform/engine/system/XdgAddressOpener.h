#pragma once
#include "engine/system/AddressOpener.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace Engine {

// Opens addresses with the desktop's handler: runs `xdg-open <address>` with the address as its one
// argument, straight from posix_spawnp (no shell ever sees it). It does not wait: the handler may
// keep running as long as the browser does. Finished children are reaped on later calls.
class XdgAddressOpener final : public AddressOpener {
public:
    // `program` is looked up on PATH like a shell would (tests put a recording program there).
    explicit XdgAddressOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    ~XdgAddressOpener() override;
    XdgAddressOpener(const XdgAddressOpener&) = delete;
    XdgAddressOpener& operator=(const XdgAddressOpener&) = delete;

    bool Open(const std::string& address) override;

private:
    void ReapFinished();

    std::string _program;
    std::vector<pid_t> _children;
};

} // namespace Engine
