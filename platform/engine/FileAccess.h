#pragma once
#include "engine/ReadResult.h"
#include "engine/RegularFile.h"

#include <cstddef>
#include <string>

namespace Engine {

// The one way the game reads its files (assets, fonts, sounds, models), so that a build whose files
// live inside an app package reads them from there:
//  - Folder (desktop): the file system through RegularFile, which refuses FIFOs, devices and folders
//    without blocking and checks the size on the opened file itself;
//  - Package (Android): SDL_RWops, which reads a relative path from the assets/ of the APK and an
//    absolute one from the file system. A package holds nothing but regular files.
// Both refuse a file larger than `maxBytes`; the problem text completes "expected ..." and the
// callers name the file.
class FileAccess {
public:
    enum class Source { Folder, Package };
    static constexpr size_t DefaultMaxBytes = RegularFile::DefaultMaxBytes;

    // The platform's own source; tests switch it to read the same files through the other one.
    static Source CurrentSource();
    static void UseSource(Source source);
    static void UsePlatformSource();

    static ReadResult<std::string> Read(const std::string& path, size_t maxBytes = DefaultMaxBytes);
    // Whether anything is there (a file of any kind in a folder; a file in a package).
    static bool Exists(const std::string& path);
    // What kind of file `path` is, in words ("a FIFO", "a folder"); empty for a regular file, for a
    // missing one, and for every file of a package.
    static std::string KindIfNotRegular(const std::string& path);

private:
    static ReadResult<std::string> ReadPackaged(const std::string& path, size_t maxBytes);
};

} // namespace Engine
