#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Rendering {

// Finds font files on the system at run time; fonts are never shipped inside the repository.
// TESSAROID_FONT_DIR, when set, is the only folder searched (so a test or a device can pin the
// fonts); otherwise the usual system and user font folders are.
class FontLocator {
public:
    static constexpr const char* kEnvironmentOverride = "TESSAROID_FONT_DIR";

    // The folders searched, in order.
    static std::vector<std::filesystem::path> SearchFolders();
    static std::optional<std::filesystem::path> Find(const std::string& fileName);
    // Where the fonts were looked for, for error messages.
    static std::string DescribeSearch();
};

} // namespace Engine::Rendering
