// Where asset files are: a path checked to stay inside the assets folder, and the listing of the
// folder. Kept apart from loading, which is where the JSON library is compiled.
#include "engine/assets/AssetDatabase.h"

#include "engine/FileAccess.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace fs = std::filesystem;

ReadResult<fs::path> AssetDatabase::ResolveFile(const std::string& path) {
    using Result = ReadResult<fs::path>;
    if (path.empty()) return Result::Failure("an asset path, but it is empty");
    if (path.find('\0') != std::string::npos) return Result::Failure("an asset path without NUL characters");
    fs::path relative(path);
    if (relative.is_absolute() || relative.has_root_name())
        return Result::Failure("a path inside the assets folder, but \"" + path + "\" is absolute");
    fs::path normal = relative.lexically_normal();
    if (normal.empty() || *normal.begin() == "..")
        return Result::Failure("a path inside the assets folder, but \"" + path + "\" leaves it");
    // A package holds no links and nothing outside it: the path names the file as it stands, and
    // stays relative so that the package reader looks inside the package.
    if (FileAccess::CurrentSource() == FileAccess::Source::Package) return (fs::path(Root()) / normal).lexically_normal();
    std::error_code error;
    fs::path root = fs::weakly_canonical(fs::path(Root()), error);
    if (error) return Result::Failure("a readable assets folder (" + error.message() + ")");
    fs::path full = fs::weakly_canonical(root / normal, error);
    if (error) return Result::Failure("a path that can be followed, but \"" + path + "\" cannot (" + error.message() + ")");
    // A link inside the folder must not lead out of it either.
    auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) return Result::Failure("a path inside the assets folder, but \"" + path + "\" leads out of it");
    return full;
}

std::optional<fs::path> AssetDatabase::Resolve(const std::string& path, std::string* problem) {
    auto resolved = ResolveFile(path);
    if (resolved) return *resolved;
    if (problem) *problem = resolved.Problem();
    return std::nullopt;
}

AssetDatabase::Listing AssetDatabase::ListAssetFiles() {
    constexpr int kMaxFolderDepth = 64;
    Listing listing;
    const fs::path root(Root());
    std::error_code error;
    const fs::path canonicalRoot = fs::canonical(root, error);
    if (error) {
        listing.Problems.push_back("[Assets]: " + root.string() + ": expected a readable assets folder (" + error.message() + ")");
        return listing;
    }
    // Walked by hand: links to folders are not followed (they could loop), and one folder that
    // cannot be read is reported without ending the walk.
    std::vector<std::pair<fs::path, int>> folders{{root, 0}};
    while (!folders.empty()) {
        auto [folder, depth] = folders.back();
        folders.pop_back();
        const std::string folderName = folder == root ? root.string() : fs::relative(folder, root, error).generic_string();
        fs::directory_iterator it(folder, error), end;
        if (error) {
            listing.Problems.push_back("[Assets]: " + folderName + ": expected a readable folder (" + error.message() + ")");
            continue;
        }
        for (; it != end; it.increment(error)) {
            if (error) break;
            const fs::path entry = it->path();
            const std::string relative = entry.lexically_relative(root).generic_string();
            auto problem = [&](const std::string& expected) { listing.Problems.push_back("[Assets]: " + relative + ": expected " + expected); };
            std::error_code statusError;
            const fs::file_status own = fs::symlink_status(entry, statusError);
            if (fs::is_symlink(own)) {
                const fs::path target = fs::canonical(entry, statusError);
                if (statusError) {
                    problem("a link that can be followed (" + statusError.message() + ")");
                    continue;
                }
                auto [rootEnd, targetIt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), target.begin(), target.end());
                if (rootEnd != canonicalRoot.end()) {
                    problem("a link inside the assets folder, but it leads out of it");
                    continue;
                }
                const fs::file_status followed = fs::status(entry, statusError);
                if (fs::is_directory(followed)) {
                    problem("a file or a folder, but it is a link to a folder (links to folders are not followed)");
                    continue;
                }
                if (!fs::is_regular_file(followed)) {
                    problem("a regular file, but it is a link to " + FileAccess::KindIfNotRegular(entry.string()));
                    continue;
                }
                listing.Files.push_back(relative);
            } else if (fs::is_directory(own)) {
                if (depth + 1 > kMaxFolderDepth)
                    problem("folders nested at most " + std::to_string(kMaxFolderDepth) + " deep");
                else
                    folders.push_back({entry, depth + 1});
            } else if (fs::is_regular_file(own)) {
                listing.Files.push_back(relative);
            } else if (statusError) {
                problem("an entry that can be examined (" + statusError.message() + ")");
            } else {
                // A FIFO or device is listed: loading it reports it under its name without opening it.
                listing.Files.push_back(relative);
            }
        }
        if (error) listing.Problems.push_back("[Assets]: " + folderName + ": expected a readable folder (" + error.message() + ")");
    }
    std::sort(listing.Files.begin(), listing.Files.end());
    std::sort(listing.Problems.begin(), listing.Problems.end());
    return listing;
}

} // namespace Engine
