#pragma once
#include "engine/ReadResult.h"

#include <cstddef>
#include <string>

namespace Engine {

// Reads a whole file that must be a regular file: a FIFO, a device or a folder in its place is
// refused without blocking, and so is a file larger than `maxBytes`. The problem text completes
// "expected ..." ("a regular file, but it is a FIFO").
class RegularFile {
public:
    static constexpr size_t DefaultMaxBytes = size_t(256) << 20;
    static ReadResult<std::string> Read(const std::string& path, size_t maxBytes = DefaultMaxBytes);
    // What kind of file `path` is, in words ("a FIFO", "a folder"); empty for a regular file.
    static std::string KindIfNotRegular(const std::string& path);
};

} // namespace Engine
