/*
 * Resolves a font file name to a path, trying a list of folders directly before walking the system
 * font root. The override variable replaces all of that with a single folder. On Android without
 * the override, Find returns a relative path without checking that it exists. The environment is
 * read again on every call, so nothing is cached.
 */
#include "engine/rendering/ui/FontLocator.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

namespace Engine::Rendering {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset.
const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The error_code overload makes an unreadable or missing path answer false instead of throwing.
bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Distributions differ in where they put a font package's files, so the generic font root is
// searched recursively as a last resort.
std::optional<fs::path> FindBelow(const fs::path& root, const std::string& fileName) {
    std::error_code error;
    if (!fs::is_directory(root, error)) return std::nullopt;
    // Construction and every step report through `error`, so a failure ends the walk with no
    // result. Directory order is unspecified, so if several files share the name, which one is
    // found may vary.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->path().filename() == fileName && IsFile(it->path())) return it->path();
    return std::nullopt;
}

} // namespace

std::vector<fs::path> FontLocator::SearchFolders() {
    if (const char* overridden = Environment(kEnvironmentOverride)) return {fs::path(overridden)};
    std::vector<fs::path> folders = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                     "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
    // User folders are added only when their variables are set, and come after the system ones,
    // which therefore win.
    if (const char* dataHome = Environment("XDG_DATA_HOME")) folders.push_back(fs::path(dataHome) / "fonts");
    if (const char* home = Environment("HOME")) {
        folders.push_back(fs::path(home) / ".local/share/fonts");
        folders.push_back(fs::path(home) / ".fonts");
    }
    return folders;
}

std::optional<fs::path> FontLocator::Find(const std::string& fileName) {
#if defined(__ANDROID__)
    // A phone has no font packages of ours: the fonts travel in the app's own assets.
    if (!Environment(kEnvironmentOverride)) return fs::path("fonts") / fileName;
#endif
    for (const fs::path& folder : SearchFolders())
        if (IsFile(folder / fileName)) return folder / fileName;
    // Stops here under an override, so a font missing from the pinned folder stays missing instead
    // of being picked up from the system.
    if (Environment(kEnvironmentOverride)) return std::nullopt;
    return FindBelow("/usr/share/fonts", fileName);
}

std::string FontLocator::DescribeSearch() {
    if (const char* overridden = Environment(kEnvironmentOverride))
        return fmt::format("{} \"{}\"", kEnvironmentOverride, overridden);
    return fmt::format("the system font folders (install the package fonts-dejavu-core, or point {} at a folder holding the font)",
                       kEnvironmentOverride);
}

} // namespace Engine::Rendering
