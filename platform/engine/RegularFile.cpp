/*
 * Loads a whole regular file into a string, or returns a failure whose text names what was wrong.
 * Reading opens the path first, then judges the open descriptor by type and size before copying it
 * in 64 KB chunks, and each return after a successful open closes the descriptor. The check by
 * path opens nothing and only names the kind of file.
 */
#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

} // namespace

std::string RegularFile::KindIfNotRegular(const std::string& path) {
    struct stat info {};
    // A path that cannot be examined also gives an empty string, so an empty result does not prove
    // that the file exists.
    if (::stat(path.c_str(), &info) != 0) return {};
    return KindOf(info.st_mode);
}

ReadResult<std::string> RegularFile::Read(const std::string& path, size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer returns at once; the mode is checked on
    // the descriptor itself, so the file cannot be swapped between the check and the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return ReadResult<std::string>::Failure(std::string("a readable file (") + std::strerror(errno) + ")");
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string kind = KindOf(info.st_mode);
        ::close(fd);
        return ReadResult<std::string>::Failure("a regular file, but it is " + (kind.empty() ? std::string("unknown") : kind));
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        // Shifting by 20 turns bytes into whole MB: the default 268435456 becomes 256.
        return ReadResult<std::string>::Failure("a file of at most " + std::to_string(maxBytes >> 20) + " MB, but it holds " +
                                                std::to_string(static_cast<unsigned long long>(info.st_size)) + " bytes");
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // close may overwrite errno, so the error of the read is kept first.
            const int error = errno;
            ::close(fd);
            return ReadResult<std::string>::Failure(std::string("a file readable to its end (") + std::strerror(error) + ")");
        }
        bytes.append(buffer, static_cast<size_t>(got));
        // The size was taken before reading and the file may have grown since, so the limit is
        // tested again after each chunk.
        if (bytes.size() > maxBytes) {
            ::close(fd);
            return ReadResult<std::string>::Failure("a file of at most " + std::to_string(maxBytes >> 20) + " MB");
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace Engine
