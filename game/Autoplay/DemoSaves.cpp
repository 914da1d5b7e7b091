#include "game/Autoplay/DemoSaves.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Corvane::Tessaroid::Autoplay {

DemoSaves::~DemoSaves() {
    if (_folder.empty()) return;
    std::error_code ignored; // nothing is left to report to at exit; a leftover folder only costs space
    std::filesystem::remove_all(_folder, ignored);
}

bool DemoSaves::Create(std::string* problem) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) {
        if (problem) *problem = "no temporary directory: " + error.message();
        return false;
    }
    // mkdtemp picks a name nobody else holds and makes the folder private to this user.
    std::string pattern = (temporary / "tessaroid-demo-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        if (problem) *problem = "cannot create a folder in " + temporary.string() + ": " + std::strerror(errno);
        return false;
    }
    _folder = name.data();
    _prefsPath = (std::filesystem::path(_folder) / "prefs.sqlite").string();
    return true;
}

} // namespace Corvane::Tessaroid::Autoplay
