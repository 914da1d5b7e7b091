/*
 * Starts a handler process per address and keeps its pid until waitpid collects it, which is tried
 * on each Open and in the destructor without blocking.
 */
#include "engine/system/XdgAddressOpener.h"

#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Engine {

XdgAddressOpener::~XdgAddressOpener() { ReapFinished(); }

bool XdgAddressOpener::Open(const std::string& address) {
    ReapFinished();
    std::string program = _program;
    // argv needs writable char pointers, so the strings are copied.
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::LogError("[OpenAddress]: could not run " + _program + ": " + std::strerror(error));
        return false;
    }
    _children.push_back(child);
    return true;
}

void XdgAddressOpener::ReapFinished() {
    _children.erase(std::remove_if(_children.begin(), _children.end(),
                                   [](pid_t child) {
                                       int status = 0;
                                       const pid_t done = waitpid(child, &status, WNOHANG);
                                       // Zero means still running, so the pid stays for a later
                                       // try. ECHILD means there is no such child left to wait
                                       // for, and keeping the pid would repeat the attempt
                                       // forever.
                                       return done == child || (done < 0 && errno == ECHILD);
                                   }),
                    _children.end());
}

} // namespace Engine
