/*
 * Reads and replaces files as whole byte strings, with failures returned instead of thrown by the
 * file calls. `WriteWholeFile` prepares everything in a ".tmp" sibling, so `path` changes only at
 * the final rename.
 */
#include "base/file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zelk {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets the fail bit on `bytes`, not on `in`, so it reads as an empty string and
    // not as none.
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return std::move(bytes).str();
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    auto fail = [&](const char* what) {
        if (error)
            *error = std::string(what) + " " + path.string() + ": " + std::strerror(errno);
        return false;
    };
    // A directory that cannot be made shows up as a failing open below.
    std::error_code ignored;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ignored);

    std::filesystem::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("cannot create");
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // May take fewer bytes than asked: with 10 left and 4 written, the loop goes on with the
        // last 6.
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // `close` and `unlink` may change errno, which `fail` turns into the message.
            int saved = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = saved;
            return fail("cannot write");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data must be on the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return fail("cannot flush");
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return fail("cannot replace");
    }
    return true;
}

bool SetAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".bad";
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    return !error;
}

} // namespace zelk
