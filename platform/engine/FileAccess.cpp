/*
 * Routes reads, existence checks and kind checks to either the file system or SDL's stream layer,
 * according to one process-wide setting that starts at the platform's own choice. Each call
 * consults that setting once, so a switch affects later calls while a read already under way keeps
 * its route.
 */
#include "engine/FileAccess.h"

#include <SDL_rwops.h>
#include <SDL_error.h>

#include <atomic>
#include <filesystem>
#include <memory>

namespace Engine {
namespace {

constexpr FileAccess::Source PlatformSource() {
#if defined(__ANDROID__)
    return FileAccess::Source::Package;
#else
    return FileAccess::Source::Folder;
#endif
}

std::atomic<FileAccess::Source> g_source{PlatformSource()};

// The shift gives whole megabytes, rounded down: a limit of 1,572,864 bytes is reported as 1 MB.
std::string TooLarge(size_t maxBytes, long long size) {
    return "a file of at most " + std::to_string(maxBytes >> 20) + " MB, but it holds " + std::to_string(size) + " bytes";
}

} // namespace

FileAccess::Source FileAccess::CurrentSource() { return g_source.load(); }
void FileAccess::UseSource(Source source) { g_source.store(source); }
void FileAccess::UsePlatformSource() { g_source.store(PlatformSource()); }

ReadResult<std::string> FileAccess::Read(const std::string& path, size_t maxBytes) {
    if (CurrentSource() == Source::Package) return ReadPackaged(path, maxBytes);
    return RegularFile::Read(path, maxBytes);
}

bool FileAccess::Exists(const std::string& path) {
    if (CurrentSource() == Source::Package) {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (file) SDL_RWclose(file);
        return file != nullptr;
    }
    std::error_code error;
    return std::filesystem::exists(std::filesystem::status(path, error));
}

std::string FileAccess::KindIfNotRegular(const std::string& path) {
    if (CurrentSource() == Source::Package) return {};
    return RegularFile::KindIfNotRegular(path);
}

ReadResult<std::string> FileAccess::ReadPackaged(const std::string& path, size_t maxBytes) {
    using Result = ReadResult<std::string>;
    // The deleter closes the stream on each return path, including the two refusals for size, and
    // is skipped when opening gave null.
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> file(SDL_RWFromFile(path.c_str(), "rb"), SDL_RWclose);
    if (!file) return Result::Failure(std::string("a readable file (") + SDL_GetError() + ")");
    const Sint64 size = SDL_RWsize(file.get()); // -1 where the stream cannot tell
    // An unknown size (-1) passes here and is left to the check inside the loop.
    if (size > 0 && static_cast<unsigned long long>(size) > maxBytes) return Result::Failure(TooLarge(maxBytes, size));
    std::string bytes;
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char buffer[1 << 16];
    for (;;) {
        const size_t got = SDL_RWread(file.get(), buffer, 1, sizeof buffer);
        if (got == 0) break;
        bytes.append(buffer, got);
        // Checked after each chunk, so a stream of unknown size overshoots the limit by at most 64
        // KiB before it is refused.
        if (bytes.size() > maxBytes) return Result::Failure("a file of at most " + std::to_string(maxBytes >> 20) + " MB");
    }
    return bytes;
}

} // namespace Engine
